#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm::tools {

// A 16-bit PCM WAV file of interleaved float samples (clipped to -1..1).
std::vector<std::uint8_t> EncodeWav16(std::span<const float> samples, int channels, int rate);

}  // namespace qm::tools
