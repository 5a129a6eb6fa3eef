// Feeds arbitrary bytes to the tracker module loader and plays what it accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/mixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::platform::Mixer mixer;
  const qm::platform::SoundHandle music = mixer.MusicLoad({data, size}, true);
  if (music == 0) return 0;
  mixer.ChannelPlay(music, true);
  std::vector<float> out(4096 * 2);
  for (int block = 0; block < 2; ++block) mixer.Render(out.data(), 4096);
  mixer.MusicFree(music);
  return 0;
}
