#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/sound_backend.h"

namespace qm::testing {

// A sound library that plays nothing and records every call in a readable form, with handles
// named "sample1", "channel1", "music1". Channels are playing once played, until stopped or
// until a test says they have ended.
class RecordingSoundBackend final : public platform::ISoundBackend {
 public:
  bool init_succeeds = true;
  std::vector<std::string> calls;

  // Handles made without a recorded call, for resources a test sets up.
  platform::SoundHandle MakeSample();
  platform::SoundHandle MakeMusic();
  // The channel a looped sample hands out, as a music resource of format ogg holds it.
  platform::SoundHandle MakeChannelOf(platform::SoundHandle sample);
  void SetState(platform::SoundHandle channel, platform::ChannelState state);
  platform::ChannelState StateOf(platform::SoundHandle channel) const;
  std::string Name(platform::SoundHandle handle) const;
  // The calls since the last take, emptied.
  std::vector<std::string> TakeCalls();

  bool Init() override;
  void Free() override;
  void Pause() override;
  void Start() override;
  platform::SoundHandle SampleLoad(std::span<const std::uint8_t> data, int max_playbacks,
                                   bool loop) override;
  void SampleFree(platform::SoundHandle sample) override;
  platform::SoundHandle SampleGetChannel(platform::SoundHandle sample) override;
  void SampleStop(platform::SoundHandle sample) override;
  platform::SoundHandle MusicLoad(std::span<const std::uint8_t> data, bool loop) override;
  void MusicFree(platform::SoundHandle music) override;
  bool ChannelPlay(platform::SoundHandle channel, bool restart) override;
  void ChannelStop(platform::SoundHandle channel) override;
  void ChannelPause(platform::SoundHandle channel) override;
  platform::ChannelState ChannelIsActive(platform::SoundHandle channel) override;
  void ChannelSetAttributes(platform::SoundHandle channel, int volume, int pan) override;
  void ChannelSlideAttributes(platform::SoundHandle channel, int volume, int pan,
                              int time_ms) override;

 private:
  void Record(const std::string& call) { calls.push_back(call); }
  bool IsSample(platform::SoundHandle handle) const;

  int samples_ = 0;
  int channels_ = 0;
  int musics_ = 0;
  std::map<platform::SoundHandle, platform::SoundHandle> sample_of_channel_;
  std::map<platform::SoundHandle, platform::ChannelState> states_;
};

}  // namespace qm::testing
