#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace qm::tools {

// An Ogg Vorbis file (variable bit rate, `quality` -0.1..1) of interleaved stereo floats.
// Empty when the encoder refuses the settings.
std::vector<std::uint8_t> EncodeOggVorbis(std::span<const float> stereo, int rate, float quality);

}  // namespace qm::tools
