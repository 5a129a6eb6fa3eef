/*
 * Builds a four-channel module in memory from text notation and synthesised samples.
 * ComposeTrackerSong fills a ModSong with the instruments, then writes lead, low, chord and drum
 * cells into two patterns and hands the result to EncodeModule. Cells refer to instruments by
 * numbers that start at 1, while Instruments stores them at number - 1, so the two have to stay in
 * step.
 */
#include "tools/audio_authoring/tracker_song.h"

#include <cmath>
#include <sstream>
#include <string>

#include "tools/audio_authoring/mod_writer.h"

namespace qm::tools {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Playback rates of a sample at the periods of C-2 and C-3.
constexpr double kRateC2 = 7093789.2 / (2 * 428);
constexpr double kRateC3 = 7093789.2 / (2 * 214);
// The module format's default speed (ticks per row) and tempo; the song keeps them.
constexpr int kTicksPerRow = 6;
constexpr int kTempo = 125;
constexpr int kPatternCount = 2;

enum Channel { kLead, kLow, kChords, kDrums };
enum SampleNumber { kLeadSample = 1, kLowSample, kPadSample, kKickSample, kSnareSample, kHatSample };

std::int8_t ToByte(double value) {
  return static_cast<std::int8_t>(std::lround(std::fmax(-127.0, std::fmin(127.0, value))));
}

// Samples one cycle at x = i / length, so x = 1 is left out and a repeated cycle joins without a
// doubled point.
std::vector<std::int8_t> Wave(int length, double (*shape)(double)) {
  std::vector<std::int8_t> data(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) data[static_cast<std::size_t>(i)] = ToByte(shape(static_cast<double>(i) / length));
  return data;
}

// A deterministic noise source, so that every build writes the same file.
double NoiseValue(std::uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  // The top 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1, 1).
  return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
}

std::vector<std::int8_t> Drum(double rate, double seconds, double decay, double start_hz,
                              double end_hz, double noise_level) {
  // Clears the lowest bit, since the module format counts sample lengths in two-byte words: the
  // kick's 8287.1 * 0.25 gives 2071, cut to 2070.
  const auto length = static_cast<std::size_t>(rate * seconds) & ~std::size_t{1};
  std::vector<std::int8_t> data(length);
  std::uint32_t state = 0x1234567u;
  double phase = 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Adding up phase steps keeps the wave continuous while the pitch glides; the kick has fallen
    // from 150 to about 87 Hz after 0.03 s.
    phase += kTwoPi * (end_hz + (start_hz - end_hz) * std::exp(-t / 0.03)) / rate;
    const double tone = (1.0 - noise_level) * std::sin(phase);
    data[i] = ToByte(120.0 * std::exp(-t / decay) * (tone + noise_level * NoiseValue(state)));
  }
  return data;
}

std::vector<ModSample> Instruments() {
  std::vector<ModSample> samples(6);
  samples[kLeadSample - 1] = {"lead", Wave(32, [](double x) { return x < 0.25 ? 60.0 : -20.0; }), 40, 0, 32};
  // Twice the lead's length per cycle puts this triangle an octave below the lead at the same
  // period.
  samples[kLowSample - 1] = {"low", Wave(64, [](double x) { return 100.0 * (x < 0.5 ? 4 * x - 1 : 3 - 4 * x); }), 64, 0, 64};
  samples[kPadSample - 1] = {"pad", Wave(32, [](double x) { return 70.0 * (std::sin(kTwoPi * x) + 0.3 * std::sin(2 * kTwoPi * x)); }), 26, 0, 32};
  samples[kKickSample - 1] = {"kick", Drum(kRateC2, 0.25, 0.08, 150.0, 50.0, 0.05), 64, 0, 0};
  samples[kSnareSample - 1] = {"snare", Drum(kRateC3, 0.15, 0.05, 220.0, 180.0, 0.7), 44, 0, 0};
  samples[kHatSample - 1] = {"hat", Drum(kRateC3, 0.03, 0.008, 8000.0, 8000.0, 0.9), 24, 0, 0};
  return samples;
}

// Writes a line of notes, each token two rows long: "C2", "F#3", "--" holds, "==" silences.
void WriteLine(ModPattern& pattern, Channel channel, int sample, const std::string& notes) {
  static constexpr int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  std::istringstream tokens(notes);
  std::string token;
  // Thirty-two tokens cover 64 rows. Spare tokens are ignored, and a short line leaves the
  // remaining rows untouched.
  for (int row = 0; row < kModRows && tokens >> token; row += 2) {
    ModCell& cell = pattern[static_cast<std::size_t>(row)][channel];
    if (token == "==") {
      cell.effect = 0xC;  // volume 0
      continue;
    }
    if (token == "--") continue;
    const bool sharp = token.size() == 3 && token[1] == '#';
    // The letter indexes the table directly, so it must be a capital A to G; F#3 becomes 5 + 1 = 6
    // in octave 3.
    const int semitone = kSemitones[token[0] - 'A'] + (sharp ? 1 : 0);
    cell.sample = sample;
    cell.period = ModPeriod(token.back() - '0', semitone);
  }
}

// One chord per bar of sixteen rows, arpeggiated every row.
void WriteChords(ModPattern& pattern, const std::string& roots) {
  std::istringstream tokens(roots);
  std::string token;
  for (int bar = 0; bar < 4 && tokens >> token; ++bar) {
    const bool minor = token.back() == 'm';
    const std::string root = minor ? token.substr(0, token.size() - 1) : token;
    // A scratch pattern lets WriteLine do the note parsing; just its first cell is copied.
    ModPattern chord{};
    WriteLine(chord, kChords, kPadSample, root + "2");
    for (int row = 0; row < 16; ++row) {
      ModCell& cell = pattern[static_cast<std::size_t>(bar * 16 + row)][kChords];
      if (row == 0) cell = chord[0][kChords];
      cell.effect = 0x0;
      // The two hex digits are semitones above the root: 3 and 7 for minor, 4 and 7 for major. The
      // effect acts on its own row, so all sixteen rows repeat it.
      cell.param = minor ? 0x37 : 0x47;
    }
  }
}

void WriteDrums(ModPattern& pattern) {
  for (int bar = 0; bar < 4; ++bar) {
    for (int row = 0; row < 16; row += 2) {
      ModCell& cell = pattern[static_cast<std::size_t>(bar * 16 + row)][kDrums];
      if (row % 8 == 0) {
        cell = {kKickSample, ModPeriod(2, 0), 0, 0};
      } else if (row % 8 == 4) {
        cell = {kSnareSample, ModPeriod(3, 0), 0, 0};
      } else {
        cell = {kHatSample, ModPeriod(3, 0), 0, 0};
      }
    }
  }
}

}  // namespace

std::vector<std::uint8_t> ComposeTrackerSong() {
  ModSong song;
  song.title = "theme";
  song.samples = Instruments();
  song.patterns.resize(kPatternCount);

  ModPattern& first = song.patterns[0];
  WriteLine(first, kLead, kLeadSample,
            "E2 -- G2 -- C3 -- -- B2 A2 -- G2 -- F2 -- A2 -- "
            "G2 -- E2 -- C2 -- D2 -- E2 -- -- -- D2 -- == --");
  WriteLine(first, kLow, kLowSample,
            "C1 -- C1 -- G1 -- C1 -- F1 -- F1 -- C1 -- F1 -- "
            "A1 -- A1 -- E1 -- A1 -- G1 -- G1 -- D1 -- G1 --");
  WriteChords(first, "C F Am G");
  WriteDrums(first);

  ModPattern& second = song.patterns[1];
  WriteLine(second, kLead, kLeadSample,
            "A2 -- C3 -- E3 -- D3 C3 A2 -- -- -- F2 -- A2 -- "
            "G2 -- C3 -- E3 -- G3 -- F3 E3 D3 -- B2 -- -- --");
  WriteLine(second, kLow, kLowSample,
            "A1 -- A1 -- E1 -- A1 -- F1 -- F1 -- C1 -- F1 -- "
            "C1 -- C1 -- G1 -- C1 -- G1 -- G1 -- D1 -- B1 --");
  WriteChords(second, "Am F C G");
  WriteDrums(second);

  song.order = {0, 1};
  return EncodeModule(song);
}

// With 64 rows a pattern, 2 * 64 * 6 ticks of 0.02 s make 15.36 s. This holds while the order list
// plays each pattern once.
double TrackerSongSeconds() {
  // A tick lasts 2.5 / tempo seconds.
  return kPatternCount * kModRows * kTicksPerRow * 2.5 / kTempo;
}

}  // namespace qm::tools
