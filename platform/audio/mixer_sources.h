#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/sound_backend.h"

namespace qm::platform {

class MixerSource;

// An attribute moving linearly towards a target.
struct AttributeSlide {
  bool active = false;
  float target = 0.0f;
  std::int64_t frames_left = 0;
};

// One channel of a source. The fields below are guarded by the mixer's control mutex; what
// a source keeps per voice for decoding belongs to the mixing thread.
struct MixerVoice {
  MixerSource* source = nullptr;
  int index = 0;
  std::uint16_t generation = 0;  // changes whenever the voice is handed out anew
  ChannelState state = ChannelState::Stopped;
  bool restart_pending = true;
  bool stop_after_volume_slide = false;
  std::uint64_t start_order = 0;  // when it last started from the beginning
  float volume = 1.0f;            // 0..1
  float pan = 0.0f;               // -1..1
  AttributeSlide volume_slide;
  AttributeSlide pan_slide;
  int active_slot = -1;  // index in the mixer's list of playing voices
};

// Something that plays: a sample with its fixed set of voices, or a module with one.
class MixerSource {
 public:
  enum class Kind { Sample, Music };

  MixerSource(Kind kind, int voice_count);
  virtual ~MixerSource() = default;
  MixerSource(const MixerSource&) = delete;
  MixerSource& operator=(const MixerSource&) = delete;

  Kind kind() const { return kind_; }
  std::vector<MixerVoice>& voices() { return voices_; }

  // Called on the control thread before the voice plays for the first time; false when it
  // cannot play.
  virtual bool PrepareVoice(int /*voice*/) { return true; }
  // Called on the mixing thread: writes up to `frames` stereo frames of the voice, from the
  // start when `restart`; fewer once the sound has ended.
  virtual int Render(int voice, bool restart, float* stereo, int frames) = 0;

 private:
  Kind kind_;
  std::vector<MixerVoice> voices_;  // never resized: voices keep their addresses
};

// A WAV sample held decoded, or an Ogg Vorbis sample held compressed and decoded while it
// plays; nothing when the data do not decode.
std::unique_ptr<MixerSource> CreateSampleSource(std::span<const std::uint8_t> data,
                                                int voice_count, bool loop);
// A tracker module; nothing when libopenmpt does not take the data.
std::unique_ptr<MixerSource> CreateModuleSource(std::span<const std::uint8_t> data, bool loop);

}  // namespace qm::platform
