#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace qm::platform::testing {

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files the content tools wrote at build time.
inline std::vector<std::uint8_t> GeneratedAudio(const std::string& name) {
  return ReadBytes(std::string(QM_GENERATED_AUDIO_DIR) + "/" + name);
}

inline std::vector<float> Render(Mixer& mixer, int frames) {
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
  mixer.Render(stereo.data(), frames);
  return stereo;
}

// Renders in device-sized blocks until the channel stops (or `limit` frames); the answer
// ends with the last block that still played.
inline std::vector<float> RenderUntilStopped(Mixer& mixer, SoundHandle channel, int limit) {
  constexpr int kBlock = 1024;
  std::vector<float> out;
  while (mixer.ChannelIsActive(channel) != ChannelState::Stopped &&
         static_cast<int>(out.size() / 2) < limit) {
    const std::vector<float> block = Render(mixer, kBlock);
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

// Root mean square of one side (0 left, 1 right) over frames [first, last).
inline double Rms(const std::vector<float>& stereo, int side, std::size_t first = 0,
                  std::size_t last = SIZE_MAX) {
  last = std::min(last, stereo.size() / 2);
  if (last <= first) return 0.0;
  double sum = 0.0;
  for (std::size_t i = first; i < last; ++i) sum += double{stereo[2 * i + side]} * stereo[2 * i + side];
  return std::sqrt(sum / static_cast<double>(last - first));
}

// The number of frames up to and including the last one that is not silent.
inline std::size_t SoundingFrames(const std::vector<float>& stereo) {
  for (std::size_t i = stereo.size() / 2; i > 0; --i)
    if (std::abs(stereo[2 * i - 2]) > 1e-4f || std::abs(stereo[2 * i - 1]) > 1e-4f) return i;
  return 0;
}

}  // namespace qm::platform::testing
