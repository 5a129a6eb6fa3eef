#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm::platform {

// Decodes a WAV file held in memory into interleaved stereo floats at kOutputRate. Empty when
// the data are not a WAV file SDL can read, hold no sound, or would decode to more than
// kMaxSampleSeconds.
std::vector<float> DecodeWavToStereo(std::span<const std::uint8_t> data);

// Samples are sound effects held whole in memory; longer ones are refused.
inline constexpr int kMaxSampleSeconds = 600;

}  // namespace qm::platform
