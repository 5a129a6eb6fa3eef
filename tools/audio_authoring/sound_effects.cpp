/*
 * Synthesises short sound effects from sines and repeatable noise. Each effect starts from a
 * silent buffer that fixes its duration, puts its voices in, and ends with Normalize, so voice
 * levels matter only relative to one another. The Add helpers sum into the buffer, which lets
 * notes overlap, and they stop at its end, so a longer tail is cut there. Voices count time in
 * seconds from their own start.
 */
#include "tools/audio_authoring/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qm::tools {
namespace {

constexpr double kTwoPi = 6.283185307179586;

std::vector<float> Silence(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kEffectRate), 0.0f);
}

// A small deterministic noise source, so that every build writes the same files.
class Noise {
 public:
  // A linear congruential step whose unsigned overflow wraps by design. The top 24 bits are kept,
  // since the low ones repeat soonest, and dividing by 2^23 and subtracting 1 maps them to -1 up
  // to just below 1.
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  // Each instance starts from this same state, so effects that use noise draw the same sequence,
  // whatever order they are made in.
  std::uint32_t state_ = 0x2545F491u;
};

// Scales so that the largest magnitude equals `peak`: with a largest of 1.6 and a peak of 0.8,
// each sample is halved. Silence is left as it is, which avoids dividing by zero.
void Normalize(std::vector<float>& samples, float peak) {
  float largest = 0.0f;
  for (float s : samples) largest = std::max(largest, std::abs(s));
  if (largest > 0.0f)
    for (float& s : samples) s *= peak / largest;
}

// A bell: inharmonic partials, the higher ones dying faster.
void AddBellStrike(std::vector<float>& out, double start, double frequency, double level) {
  // The three tables are read in parallel, one column per partial. For a 1000 Hz strike the second
  // partial is 2760 Hz at half level, falling to 1/e in 0.45 s.
  static constexpr double kRatios[] = {1.0, 2.76, 5.40, 8.93};
  static constexpr double kLevels[] = {1.0, 0.5, 0.25, 0.12};
  static constexpr double kDecays[] = {0.9, 0.45, 0.2, 0.1};
  const auto first = static_cast<std::size_t>(start * kEffectRate);
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kEffectRate;
    const double attack = std::min(1.0, t / 0.002);
    double value = 0.0;
    for (int p = 0; p < 4; ++p)
      value += kLevels[p] * std::exp(-t / kDecays[p]) * std::sin(kTwoPi * frequency * kRatios[p] * t);
    out[i] += static_cast<float>(level * attack * value);
  }
}

// A brass-like tone: harmonics falling as 1/k, a soft attack and release, light vibrato.
void AddBrassNote(std::vector<float>& out, double start, double length, double frequency,
                  double level, bool vibrato) {
  const auto first = static_cast<std::size_t>(start * kEffectRate);
  const auto count = static_cast<std::size_t>(length * kEffectRate);
  double phase = 0.0;
  for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kEffectRate;
    // The lowest of the three wins: full level, a 25 ms rise or a 60 ms release. A note shorter
    // than 85 ms never reaches full level.
    const double envelope = std::min({1.0, t / 0.025, (length - t) / 0.06});
    // The vibrato swings the pitch by up to 0.4 percent, 5.5 times a second, and takes 0.3 s to
    // reach that depth.
    const double wobble = vibrato ? 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3) : 1.0;
    // The phase is summed step by step because the frequency varies; computing it as frequency
    // times t would make the pitch swing ever wider.
    phase += kTwoPi * frequency * wobble / kEffectRate;
    double value = 0.0;
    // Harmonics are multiples of the one running phase, so they stay locked together through the
    // vibrato.
    for (int k = 1; k <= 8; ++k) value += std::sin(phase * k) / k;
    out[first + n] += static_cast<float>(level * std::max(0.0, envelope) * value);
  }
}

// A sine whose frequency glides exponentially from `from` to `to` over `length` seconds.
void AddGlide(std::vector<float>& out, double start, double length, double from, double to,
              double level) {
  const auto first = static_cast<std::size_t>(start * kEffectRate);
  const auto count = static_cast<std::size_t>(length * kEffectRate);
  double phase = 0.0;
  for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kEffectRate;
    // Equal times cover equal musical intervals: from 420 to 840 Hz, the halfway point is about
    // 594 Hz, not 630. Both ends must be above zero.
    const double frequency = from * std::pow(to / from, t / length);
    phase += kTwoPi * frequency / kEffectRate;
    // Half a sine period over the length, squared below, so the tone starts and ends at zero
    // without a jump.
    const double envelope = std::sin(kTwoPi * 0.5 * t / length);  // swells and fades
    out[first + n] += static_cast<float>(level * envelope * envelope * std::sin(phase));
  }
}

// Noise through a one-pole band around a frequency that glides like AddGlide's.
void AddBreath(std::vector<float>& out, double length, double from, double to, double level) {
  Noise noise;
  double low = 0.0;
  double lower = 0.0;
  const auto count = std::min(out.size(), static_cast<std::size_t>(length * kEffectRate));
  for (std::size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kEffectRate;
    const double frequency = from * std::pow(to / from, t / length);
    // The filter coefficient follows the gliding frequency; the cap at 1 keeps a step from
    // overshooting its input.
    const double k = std::min(1.0, kTwoPi * frequency / kEffectRate);
    low += k * (noise.Next() - low);
    // The second low pass follows the first. Slow content passes both and cancels in low - lower,
    // while fast content is already weakened by the first, which leaves a band around the
    // frequency.
    lower += k * (low - lower);
    const double envelope = std::sin(kTwoPi * 0.5 * t / length);
    out[n] += static_cast<float>(level * envelope * (low - lower));
  }
}

// A plucked tone: a few harmonics under a fast exponential decay.
void AddPluck(std::vector<float>& out, double start, double frequency, double decay, double level) {
  const auto first = static_cast<std::size_t>(start * kEffectRate);
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kEffectRate;
    const double attack = std::min(1.0, t / 0.001);
    // The octave partial has its own decay on top of the shared one, so the tone loses brightness
    // first. With a decay of 0.06 s, it falls to 1/e in about 0.017 s.
    const double value = std::sin(kTwoPi * frequency * t) + 0.35 * std::sin(kTwoPi * 2.0 * frequency * t) * std::exp(-t / (decay * 0.4));
    out[i] += static_cast<float>(level * attack * std::exp(-t / decay) * value);
  }
}

}  // namespace

// Equal temperament around note 69 at 440 Hz; twelve notes up doubles the frequency, so note 81
// gives 880 Hz.
double NoteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<float> SynthesizeClick() {
  std::vector<float> out = Silence(0.015);
  Noise noise;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    // The buffer lasts six decay times, so the click has dropped to about 0.25 percent where it is
    // cut.
    const double envelope = std::exp(-t / 0.0025);
    out[i] = static_cast<float>(envelope * (0.8 * std::sin(kTwoPi * 2200.0 * t) + 0.2 * noise.Next()));
  }
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> SynthesizeChime() {
  std::vector<float> out = Silence(1.6);
  AddBellStrike(out, 0.0, NoteFrequency(88), 0.6);   // E6
  // Mixed in while the first strike still rings, so the two notes overlap.
  AddBellStrike(out, 0.18, NoteFrequency(83), 0.5);  // B5
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> SynthesizeSoftThud() {
  std::vector<float> out = Silence(0.35);
  Noise noise;
  double phase = 0.0;
  double muffled = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    // The pitch drops from 110 Hz towards 45 Hz and is near 69 Hz after 40 ms. As it changes, the
    // phase is accumulated rather than computed from t.
    const double frequency = 45.0 + 65.0 * std::exp(-t / 0.04);
    phase += kTwoPi * frequency / kEffectRate;
    muffled += 0.02 * (noise.Next() - muffled);  // one-pole low pass
    const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.07);
    out[i] = static_cast<float>(envelope * (std::sin(phase) + 1.5 * muffled));
  }
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> SynthesizeFanfare() {
  std::vector<float> out = Silence(1.7);
  // G4 C5 E5 as a quick pickup, then G5 and a held C6 over E5.
  AddBrassNote(out, 0.00, 0.14, NoteFrequency(67), 0.5, false);
  // Pickup notes start 0.15 s apart and last 0.14 s, so a 10 ms gap separates them.
  AddBrassNote(out, 0.15, 0.14, NoteFrequency(72), 0.5, false);
  AddBrassNote(out, 0.30, 0.14, NoteFrequency(76), 0.5, false);
  AddBrassNote(out, 0.45, 0.25, NoteFrequency(79), 0.5, false);
  // The two held notes start together and end at 1.67 s, so their release finishes inside the 1.7
  // s buffer.
  AddBrassNote(out, 0.72, 0.95, NoteFrequency(84), 0.5, true);
  AddBrassNote(out, 0.72, 0.95, NoteFrequency(76), 0.35, true);
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> SynthesizeTock() {
  std::vector<float> out = Silence(0.08);
  AddPluck(out, 0.0, 740.0, 0.012, 0.7);
  // An octave above the first pluck and decaying twice as fast, so it colours only the onset.
  AddPluck(out, 0.0, 1480.0, 0.006, 0.3);
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> SynthesizeSwishUp() {
  std::vector<float> out = Silence(0.28);
  // The breath and the glide both span the whole buffer, so their envelopes reach zero as it ends;
  // a changed length must be changed in all three places.
  AddBreath(out, 0.28, 500.0, 3000.0, 1.0);
  AddGlide(out, 0.0, 0.28, 420.0, 840.0, 0.25);
  Normalize(out, 0.5f);
  return out;
}

std::vector<float> SynthesizeSwishDown() {
  std::vector<float> out = Silence(0.24);
  AddBreath(out, 0.24, 2600.0, 450.0, 1.0);
  AddGlide(out, 0.0, 0.24, 760.0, 380.0, 0.25);
  Normalize(out, 0.5f);
  return out;
}

std::vector<float> SynthesizeDing() {
  std::vector<float> out = Silence(0.9);
  AddBellStrike(out, 0.0, NoteFrequency(84), 0.6);  // C6
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> SynthesizeSparkle() {
  std::vector<float> out = Silence(1.5);
  const int notes[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
  // Strikes come 70 ms apart and get softer, from 0.5 down to 0.3; the last starts at 0.28 s and
  // has the rest of the buffer to ring.
  for (int i = 0; i < 5; ++i) AddBellStrike(out, 0.07 * i, NoteFrequency(notes[i]), 0.5 - 0.05 * i);
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> SynthesizePlink() {
  std::vector<float> out = Silence(0.25);
  AddPluck(out, 0.0, NoteFrequency(81), 0.06, 0.6);   // A5
  AddPluck(out, 0.03, NoteFrequency(88), 0.05, 0.4);  // E6
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> SynthesizeBuzz() {
  std::vector<float> out = Silence(0.32);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kEffectRate;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.11);
    double value = 0.0;
    // The two fundamentals, 147 and 155 Hz, beat 8 times a second, and their third harmonics 24
    // times, which makes the tone rough.
    for (int k = 1; k <= 7; k += 2)  // odd harmonics: a soft square
      value += (std::sin(kTwoPi * 147.0 * k * t) + std::sin(kTwoPi * 155.0 * k * t)) / k;
    out[i] = static_cast<float>(envelope * value);
  }
  Normalize(out, 0.55f);
  return out;
}

std::vector<float> SynthesizeShimmer() {
  std::vector<float> out = Silence(0.9);
  const int notes[] = {79, 83, 86, 91};  // G5 B5 D6 G6, entering one after another
  for (int n = 0; n < 4; ++n) {
    const auto first = static_cast<std::size_t>(0.08 * n * kEffectRate);
    const double frequency = NoteFrequency(notes[n]);
    for (std::size_t i = first; i < out.size(); ++i) {
      const double t = static_cast<double>(i - first) / kEffectRate;
      // The tremolo moves the level between 0.5 and 1, nine times a second, counted from each
      // note's own start, so the staggered notes do not pulse in step.
      const double tremolo = 0.75 + 0.25 * std::sin(kTwoPi * 9.0 * t);
      const double envelope = std::min(1.0, t / 0.03) * std::exp(-t / 0.35);
      out[i] += static_cast<float>(0.3 * tremolo * envelope * std::sin(kTwoPi * frequency * t));
    }
  }
  Normalize(out, 0.55f);
  return out;
}

std::vector<float> SynthesizeFallingCall() {
  std::vector<float> out = Silence(1.6);
  AddBrassNote(out, 0.00, 0.34, NoteFrequency(64), 0.5, false);  // E4
  AddBrassNote(out, 0.36, 0.34, NoteFrequency(63), 0.5, false);  // D#4
  // Starts 20 ms after the second note ends and finishes at 1.57 s, so the release fits in the 1.6
  // s buffer.
  AddBrassNote(out, 0.72, 0.85, NoteFrequency(62), 0.5, true);   // D4, held
  Normalize(out, 0.55f);
  return out;
}

}  // namespace qm::tools
