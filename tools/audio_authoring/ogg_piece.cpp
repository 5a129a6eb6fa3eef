#include "tools/audio_authoring/ogg_piece.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "tools/audio_authoring/sound_effects.h"

namespace qm::tools {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kEighth = 60.0 / 96.0 / 2.0;  // 96 beats a minute
constexpr double kBar = 8 * kEighth;
constexpr int kRest = -1;

// Four bars, eight eighths each; the phrase repeats for as long as the piece lasts.
constexpr int kMelody[4][8] = {{72, 76, 79, 76, 74, 72, 67, kRest},
                               {69, 72, 76, 74, 72, 69, 67, kRest},
                               {65, 69, 72, 77, 76, 72, 69, kRest},
                               {67, 71, 74, 79, 77, 74, 71, 74}};
constexpr int kChords[4][4] = {{48, 52, 55, 59}, {45, 48, 52, 55}, {41, 45, 48, 52}, {43, 47, 50, 55}};
constexpr int kLowNotes[4] = {36, 33, 29, 31};

// Adds a tone to both channels with the given gains: sine with a touch of second harmonic,
// attack and exponential decay, cut softly at its end.
void AddTone(std::vector<float>& stereo, double start, double length, int note, double level,
             double attack, double decay, double left, double right) {
  const double frequency = NoteFrequency(note);
  const std::size_t frames = stereo.size() / 2;
  const auto first = static_cast<std::size_t>(start * kPieceRate);
  const auto count = static_cast<std::size_t>(length * kPieceRate);
  for (std::size_t n = 0; n < count && first + n < frames; ++n) {
    const double t = static_cast<double>(n) / kPieceRate;
    const double envelope =
        std::min({1.0, t / attack, (length - t) / 0.05}) * std::exp(-t / decay);
    const double phase = kTwoPi * frequency * t;
    const double value = level * std::max(0.0, envelope) * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    stereo[2 * (first + n)] += static_cast<float>(value * left);
    stereo[2 * (first + n) + 1] += static_cast<float>(value * right);
  }
}

}  // namespace

std::vector<float> ComposeOggPiece(double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * kPieceRate);
  std::vector<float> stereo(frames * 2, 0.0f);
  for (int bar = 0; bar * kBar < seconds; ++bar) {
    const int phrase_bar = bar % 4;
    const double bar_start = bar * kBar;
    for (int step = 0; step < 8; ++step) {
      const int note = kMelody[phrase_bar][step];
      if (note != kRest)
        AddTone(stereo, bar_start + step * kEighth, 2 * kEighth, note, 0.30, 0.005, 0.4, 0.75, 0.45);
    }
    for (int note : kChords[phrase_bar])
      AddTone(stereo, bar_start, kBar, note, 0.08, 0.3, 3.0, 0.4, 0.8);
    for (int half = 0; half < 2; ++half)
      AddTone(stereo, bar_start + half * kBar / 2, kBar / 2, kLowNotes[phrase_bar], 0.25, 0.01, 0.8, 0.6, 0.6);
  }
  // Fade out over the last 0.4 s, and keep the peaks at half of full scale.
  const auto fade = std::min(frames, static_cast<std::size_t>(0.4 * kPieceRate));
  for (std::size_t i = 0; i < fade; ++i) {
    const float gain = static_cast<float>(i) / static_cast<float>(fade);
    stereo[2 * (frames - 1 - i)] *= gain;
    stereo[2 * (frames - 1 - i) + 1] *= gain;
  }
  float peak = 0.0f;
  for (float s : stereo) peak = std::max(peak, std::abs(s));
  if (peak > 0.0f)
    for (float& s : stereo) s *= 0.5f / peak;
  return stereo;
}

}  // namespace qm::tools
