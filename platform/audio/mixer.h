#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_sources.h"
#include "platform/audio/sound_backend.h"

namespace qm::platform {

// The sound library: our own float mixer, played through an SDL audio device or rendered
// into a caller's buffer. The control calls take a mutex for a few field updates only; the
// mixing thread holds it while it copies the playing voices' attributes and never while it
// decodes, and it allocates nothing.
class Mixer final : public ISoundBackend {
 public:
  // Data may ask for any number of simultaneous playbacks; a sample keeps at most this many.
  static constexpr int kMaxPlaybacksPerSample = 256;
  // Channels playing at once; a play beyond this fails.
  static constexpr int kMaxPlayingChannels = 512;

  Mixer();
  ~Mixer() override;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool Init() override;
  void Free() override;
  void Pause() override;
  void Start() override;

  SoundHandle SampleLoad(std::span<const std::uint8_t> data, int max_playbacks,
                         bool loop) override;
  void SampleFree(SoundHandle sample) override;
  SoundHandle SampleGetChannel(SoundHandle sample) override;
  void SampleStop(SoundHandle sample) override;
  SoundHandle MusicLoad(std::span<const std::uint8_t> data, bool loop) override;
  void MusicFree(SoundHandle music) override;

  bool ChannelPlay(SoundHandle channel, bool restart) override;
  void ChannelStop(SoundHandle channel) override;
  void ChannelPause(SoundHandle channel) override;
  ChannelState ChannelIsActive(SoundHandle channel) override;
  void ChannelSetAttributes(SoundHandle channel, int volume, int pan) override;
  void ChannelSlideAttributes(SoundHandle channel, int volume, int pan, int time_ms) override;

  // Mixes the next `frames` stereo frames into `stereo`, overwriting it. The device calls
  // this; without a device a caller may (tests, offline rendering), one thread at a time.
  void Render(float* stereo, int frames);

 private:
  struct SourceSlot {
    std::unique_ptr<MixerSource> source;
    std::uint8_t generation = 0;
  };
  struct RenderItem {
    MixerVoice* voice = nullptr;
    std::uint16_t generation = 0;
    bool restart = false;
    float left_start = 0, right_start = 0, left_end = 0, right_end = 0;
    bool ended = false;
  };

  SoundHandle Register(std::unique_ptr<MixerSource> source);
  MixerSource* FindSource(SoundHandle handle, MixerSource::Kind kind);
  MixerVoice* FindVoice(SoundHandle handle);
  void Release(SoundHandle handle, MixerSource::Kind kind);
  // The voice joins or leaves the list of voices the mixing thread renders.
  bool Activate(MixerVoice& voice);
  void Deactivate(MixerVoice& voice);
  void StopVoice(MixerVoice& voice);
  // Returns once no render pass that began before the call is still running.
  void WaitForRenderPass() const;
  void RenderChunk(float* stereo, int frames);

  // Used by the control thread only.
  std::vector<SourceSlot> sources_;
  std::vector<std::uint32_t> free_slots_;

  std::mutex control_mutex_;
  // Guarded by control_mutex_: the playing voices (fixed capacity) and the start counter.
  std::vector<MixerVoice*> playing_;
  int playing_count_ = 0;
  std::uint64_t start_counter_ = 0;

  // Odd while a render pass runs.
  std::atomic<std::uint64_t> render_passes_{0};
  // Used by the mixing thread only; sized once.
  std::vector<RenderItem> items_;
  std::vector<float> scratch_;

  AudioDevice device_;
};

}  // namespace qm::platform
