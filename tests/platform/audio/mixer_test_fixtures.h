/*
 * Makes WAV files in memory whose content is known exactly, so tests can check what the mixer
 * renders against plain arithmetic: the sine for level and pitch, the ramp for position.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/sound_backend.h"
#include "tools/audio_authoring/wav_writer.h"

namespace qm::platform::testing {

// A 1 kHz sine, mono at the output rate.
inline std::vector<std::uint8_t> SineWav(double seconds, float amplitude, int rate = kOutputRate,
                                         int channels = 1, double frequency = 1000.0) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    const float value =
        amplitude * static_cast<float>(std::sin(6.283185307179586 * frequency * static_cast<double>(i) / rate));
    // Every channel gets the same value, interleaved frame by frame.
    for (int c = 0; c < channels; ++c) samples.push_back(value);
  }
  return tools::EncodeWav16(samples, channels, rate);
}

// A mono ramp from -0.9 to 0.9 over `frames`: the value played tells the position.
inline constexpr float kRampLow = -0.9f;
inline constexpr float kRampHigh = 0.9f;
inline std::vector<std::uint8_t> RampWav(int frames) {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i)
    samples[static_cast<std::size_t>(i)] = kRampLow + (kRampHigh - kRampLow) * static_cast<float>(i) / static_cast<float>(frames);
  return tools::EncodeWav16(samples, 1, kOutputRate);
}
// The inverse of RampWav: with 20000 frames, a value of 0 gives 0.9 / 1.8 * 20000 = 10000. It
// holds only for a sound played at full volume and must be given the same frame count as the ramp.
inline double RampPosition(float value, int frames) {
  return (value - kRampLow) / (kRampHigh - kRampLow) * frames;
}

}  // namespace qm::platform::testing
