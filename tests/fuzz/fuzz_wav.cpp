// Feeds arbitrary bytes to the WAV sample loader and plays what it accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::platform::Mixer mixer;
  const qm::platform::SoundHandle sample = mixer.SampleLoad({data, size}, 2, size % 2 == 0);
  if (sample == 0) return 0;
  mixer.ChannelPlay(mixer.SampleGetChannel(sample), true);
  std::vector<float> out(4096 * 2);
  mixer.Render(out.data(), 4096);
  mixer.SampleFree(sample);
  return 0;
}
