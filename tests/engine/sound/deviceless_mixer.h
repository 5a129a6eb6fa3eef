/*
 * Lets the engine's sound code drive a real mixer without an audio device. Loading, freeing and
 * channel calls go straight to the mixer with their answers unchanged, while starting and pausing
 * output do nothing, since sound advances only when the test calls Render on the same mixer.
 */
#pragma once

#include "platform/audio/mixer.h"

namespace qm::testing {

// The real mixer with a start that opens no device: the test renders the output itself.
class DevicelessMixer final : public platform::ISoundBackend {
 public:
  explicit DevicelessMixer(platform::Mixer& mixer) : mixer_(mixer) {}

  // Reports success so that the engine carries on as if a device had opened.
  bool Init() override { return true; }
  void Free() override { mixer_.Free(); }
  void Pause() override {}
  void Start() override {}
  platform::SoundHandle SampleLoad(std::span<const std::uint8_t> data, int max_playbacks,
                                   bool loop) override {
    return mixer_.SampleLoad(data, max_playbacks, loop);
  }
  void SampleFree(platform::SoundHandle sample) override { mixer_.SampleFree(sample); }
  platform::SoundHandle SampleGetChannel(platform::SoundHandle sample) override {
    return mixer_.SampleGetChannel(sample);
  }
  void SampleStop(platform::SoundHandle sample) override { mixer_.SampleStop(sample); }
  platform::SoundHandle MusicLoad(std::span<const std::uint8_t> data, bool loop) override {
    return mixer_.MusicLoad(data, loop);
  }
  void MusicFree(platform::SoundHandle music) override { mixer_.MusicFree(music); }
  bool ChannelPlay(platform::SoundHandle channel, bool restart) override {
    return mixer_.ChannelPlay(channel, restart);
  }
  void ChannelStop(platform::SoundHandle channel) override { mixer_.ChannelStop(channel); }
  void ChannelPause(platform::SoundHandle channel) override { mixer_.ChannelPause(channel); }
  platform::ChannelState ChannelIsActive(platform::SoundHandle channel) override {
    return mixer_.ChannelIsActive(channel);
  }
  void ChannelSetAttributes(platform::SoundHandle channel, int volume, int pan) override {
    mixer_.ChannelSetAttributes(channel, volume, pan);
  }
  void ChannelSlideAttributes(platform::SoundHandle channel, int volume, int pan,
                              int time_ms) override {
    mixer_.ChannelSlideAttributes(channel, volume, pan, time_ms);
  }

 private:
  // Not owned: the mixer must outlive this object. A fixture that holds both should declare the
  // mixer before the engine sound, because members are destroyed in reverse order.
  platform::Mixer& mixer_;
};

}  // namespace qm::testing
