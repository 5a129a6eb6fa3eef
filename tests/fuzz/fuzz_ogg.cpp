// Feeds arbitrary bytes to the Ogg Vorbis sample loader and streams what it accepts, looped,
// so that decoding, resampling and the wrap to the start all run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::platform::Mixer mixer;
  const qm::platform::SoundHandle sample = mixer.SampleLoad({data, size}, 1, true);
  if (sample == 0) return 0;
  const qm::platform::SoundHandle channel = mixer.SampleGetChannel(sample);
  mixer.ChannelPlay(channel, true);
  std::vector<float> out(4096 * 2);
  for (int block = 0; block < 4; ++block) mixer.Render(out.data(), 4096);
  mixer.ChannelPlay(channel, true);
  mixer.Render(out.data(), 4096);
  mixer.SampleFree(sample);
  return 0;
}
