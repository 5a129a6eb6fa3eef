/*
 * Mixes the playing voices of loaded sounds into one stereo float stream. Loading puts a source
 * into a slot and returns a handle that packs the slot with generation counts, and control calls
 * turn a handle back into a voice and change it under control_mutex_. Voices that play sit in a
 * dense list, which RenderChunk copies under the mutex, decodes without it, and then locks again
 * to stop those that ended. A source is destroyed only after its voices have left the list and any
 * running render pass has finished.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

namespace qm::platform {
namespace {

constexpr int kChunkFrames = 512;

// Handle layout: kind (4 bits) | source slot (20) | slot generation (8) | voice (16) |
// voice generation (16). The kind is never 0, so neither is a handle.
enum class HandleKind : std::uint64_t { Sample = 1, Channel = 2, Music = 3 };
// Must stay a power of two that fits the 20 slot bits, because SplitHandle uses this value minus 1
// as its mask.
constexpr std::uint32_t kMaxSourceSlots = 1u << 20;

struct HandleParts {
  HandleKind kind;
  std::uint32_t slot;
  std::uint8_t slot_generation;
  std::uint16_t voice;
  std::uint16_t voice_generation;
};

// A sample in slot 3 of generation 2 becomes 0x1000030200000000; its channel on voice 5 of
// generation 7 becomes 0x2000030200050007.
SoundHandle MakeHandle(const HandleParts& parts) {
  return (static_cast<std::uint64_t>(parts.kind) << 60) |
         (static_cast<std::uint64_t>(parts.slot) << 40) |
         (static_cast<std::uint64_t>(parts.slot_generation) << 32) |
         (static_cast<std::uint64_t>(parts.voice) << 16) | parts.voice_generation;
}

HandleParts SplitHandle(SoundHandle handle) {
  return {static_cast<HandleKind>(handle >> 60),
          static_cast<std::uint32_t>((handle >> 40) & (kMaxSourceSlots - 1)),
          static_cast<std::uint8_t>(handle >> 32), static_cast<std::uint16_t>(handle >> 16),
          static_cast<std::uint16_t>(handle)};
}

HandleKind HandleKindOf(MixerSource::Kind kind) {
  return kind == MixerSource::Kind::Sample ? HandleKind::Sample : HandleKind::Music;
}

float VolumeOf(int volume) { return static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f; }
float PanOf(int pan) { return static_cast<float>(std::clamp(pan, -100, 100)) / 100.0f; }

// Balance: the centre plays both sides at full level; a pan towards one side lowers the other.
void Gains(float volume, float pan, float& left, float& right) {
  // At pan 0.5 the left side gets half the volume, while the right side's factor of 1.5 is cut to
  // 1.
  left = volume * std::min(1.0f, 1.0f - pan);
  right = volume * std::min(1.0f, 1.0f + pan);
}

// Moves the value by the share of the remaining distance that these frames make up, which gives a
// straight line. From 1 to 0 over 1024 frames, a first step of 512 gives 0.5, and the second finds
// 512 frames left and returns the target itself, so no rounding error remains at the end.
float Advance(AttributeSlide& slide, float value, int frames) {
  if (!slide.active) return value;
  if (frames >= slide.frames_left) {
    slide.active = false;
    return slide.target;
  }
  value += (slide.target - value) * static_cast<float>(frames) /
           static_cast<float>(slide.frames_left);
  slide.frames_left -= frames;
  return value;
}

void StartSlide(AttributeSlide& slide, float target, std::int64_t frames) {
  slide = {true, target, frames};
}

// Adds `in` to `out` with each side's gain moving linearly by its step per frame.
void AddRamped(float* __restrict out, const float* __restrict in, int frames, float left,
               float left_step, float right, float right_step) {
  for (int i = 0; i < frames; ++i) {
    // The last frame stays one step short of the end gain, which is where the next chunk begins if
    // no call changes the attributes in between.
    const float t = static_cast<float>(i);
    out[2 * i] += in[2 * i] * (left + left_step * t);
    out[2 * i + 1] += in[2 * i + 1] * (right + right_step * t);
  }
}

void ClampToFullScale(float* samples, int count) {
  for (int i = 0; i < count; ++i) samples[i] = std::min(1.0f, std::max(-1.0f, samples[i]));
}

}  // namespace

Mixer::Mixer()
    : playing_(kMaxPlayingChannels, nullptr),
      items_(kMaxPlayingChannels),
      scratch_(kChunkFrames * 2) {}

Mixer::~Mixer() { Free(); }

// Calling this again while the device is open changes nothing. The lambda captures nothing, so it
// can be passed as a plain function pointer, with the mixer travelling as the context.
bool Mixer::Init() {
  if (device_.IsOpen()) return true;
  return device_.Open(
      [](void* context, float* stereo, int frames) {
        static_cast<Mixer*>(context)->Render(stereo, frames);
      },
      this);
}

void Mixer::Free() {
  // The device goes first, so its callback is no longer running when the sources are released. The
  // slots themselves stay, with raised generations, so handles from before do not match sounds
  // loaded after a new Init.
  device_.Close();
  for (std::uint32_t slot = 0; slot < sources_.size(); ++slot) {
    MixerSource* source = sources_[slot].source.get();
    if (source != nullptr)
      Release(MakeHandle({HandleKindOf(source->kind()), slot, sources_[slot].generation, 0, 0}),
              source->kind());
  }
}

// A paused device asks for no frames, so voices keep their states and their slides stand still
// until Start.
void Mixer::Pause() { device_.SetPaused(true); }
void Mixer::Start() { device_.SetPaused(false); }

// Takes ownership of the source and returns 0 when it is null or all slots are taken. The vector
// may grow without the mutex because the mixing thread reaches sources through voice pointers,
// never through sources_. A reused slot keeps the generation that Release raised.
SoundHandle Mixer::Register(std::unique_ptr<MixerSource> source) {
  if (!source) return 0;
  std::uint32_t slot = 0;
  if (!free_slots_.empty()) {
    slot = free_slots_.back();
    free_slots_.pop_back();
  } else {
    if (sources_.size() >= kMaxSourceSlots) return 0;
    slot = static_cast<std::uint32_t>(sources_.size());
    sources_.emplace_back();
  }
  const MixerSource::Kind kind = source->kind();
  sources_[slot].source = std::move(source);
  return MakeHandle({HandleKindOf(kind), slot, sources_[slot].generation, 0, 0});
}

SoundHandle Mixer::SampleLoad(std::span<const std::uint8_t> data, int max_playbacks, bool loop) {
  return Register(
      CreateSampleSource(data, std::clamp(max_playbacks, 1, kMaxPlaybacksPerSample), loop));
}

SoundHandle Mixer::MusicLoad(std::span<const std::uint8_t> data, bool loop) {
  return Register(CreateModuleSource(data, loop));
}

MixerSource* Mixer::FindSource(SoundHandle handle, MixerSource::Kind kind) {
  const HandleParts parts = SplitHandle(handle);
  if (parts.kind != HandleKindOf(kind) || parts.slot >= sources_.size()) return nullptr;
  SourceSlot& slot = sources_[parts.slot];
  if (!slot.source || slot.generation != parts.slot_generation || slot.source->kind() != kind)
    return nullptr;
  return slot.source.get();
}

// A channel handle is rebuilt as its sample's handle to find the source, while a music handle
// serves as its own channel, with voice 0 and generation 0 as Register made it. A plain sample
// handle finds no voice. Callers hold control_mutex_, since the voice's fields are shared with the
// mixing thread.
MixerVoice* Mixer::FindVoice(SoundHandle handle) {
  const HandleParts parts = SplitHandle(handle);
  MixerSource* source = nullptr;
  if (parts.kind == HandleKind::Channel) {
    source = FindSource(MakeHandle({HandleKind::Sample, parts.slot, parts.slot_generation, 0, 0}),
                        MixerSource::Kind::Sample);
  } else if (parts.kind == HandleKind::Music) {
    source = FindSource(handle & ~SoundHandle{0xFFFFFFFF}, MixerSource::Kind::Music);
  }
  if (source == nullptr || parts.voice >= source->voices().size()) return nullptr;
  MixerVoice& voice = source->voices()[parts.voice];
  return voice.generation == parts.voice_generation ? &voice : nullptr;
}

// The order matters: stopping the voices keeps later passes from picking them up, and the wait
// then covers a pass that already has. Only after that may the source go and its slot be reused. A
// handle released twice fails the lookup the second time and does nothing.
void Mixer::Release(SoundHandle handle, MixerSource::Kind kind) {
  MixerSource* source = FindSource(handle, kind);
  if (source == nullptr) return;
  {
    // The lock must end before the wait below, because a running pass needs this mutex to finish
    // and would otherwise never do so.
    std::lock_guard lock(control_mutex_);
    for (MixerVoice& voice : source->voices()) StopVoice(voice);
  }
  const std::uint32_t slot = SplitHandle(handle).slot;
  ++sources_[slot].generation;
  // The mixing thread may still be rendering the source in a pass that began earlier.
  WaitForRenderPass();
  sources_[slot].source.reset();
  free_slots_.push_back(slot);
}

void Mixer::SampleFree(SoundHandle sample) { Release(sample, MixerSource::Kind::Sample); }
void Mixer::MusicFree(SoundHandle music) { Release(music, MixerSource::Kind::Music); }

// Hands out a voice but does not start it. Until ChannelPlay succeeds the voice stays Stopped, so
// a second call may choose it again and make the first handle stale.
SoundHandle Mixer::SampleGetChannel(SoundHandle sample) {
  MixerSource* source = FindSource(sample, MixerSource::Kind::Sample);
  if (source == nullptr) return 0;
  MixerVoice* chosen = nullptr;
  {
    std::lock_guard lock(control_mutex_);
    // A stopped voice, or else the oldest playback, which makes way. Old handles of the
    // voice go stale.
    for (MixerVoice& voice : source->voices()) {
      if (voice.state == ChannelState::Stopped) {
        chosen = &voice;
        break;
      }
      if (chosen == nullptr || voice.start_order < chosen->start_order) chosen = &voice;
    }
    StopVoice(*chosen);
    // This also tells a pass still decoding the old playback that its end no longer concerns this
    // voice.
    ++chosen->generation;
    chosen->volume = 1.0f;
    chosen->pan = 0.0f;
    chosen->restart_pending = true;
  }
  // Runs outside the lock, so the mixing thread does not wait for it. On failure the voice remains
  // stopped and can be chosen again.
  if (!source->PrepareVoice(chosen->index)) return 0;
  const HandleParts parts = SplitHandle(sample);
  return MakeHandle({HandleKind::Channel, parts.slot, parts.slot_generation,
                     static_cast<std::uint16_t>(chosen->index), chosen->generation});
}

void Mixer::SampleStop(SoundHandle sample) {
  MixerSource* source = FindSource(sample, MixerSource::Kind::Sample);
  if (source == nullptr) return;
  std::lock_guard lock(control_mutex_);
  for (MixerVoice& voice : source->voices()) StopVoice(voice);
}

// Adds the voice at the end of the used part of playing_, and active_slot remembers the place so
// that Deactivate needs no search. A voice already listed counts as success, and a full list gives
// false.
bool Mixer::Activate(MixerVoice& voice) {
  if (voice.active_slot >= 0) return true;
  if (playing_count_ >= kMaxPlayingChannels) return false;
  voice.active_slot = playing_count_;
  playing_[static_cast<std::size_t>(playing_count_++)] = &voice;
  return true;
}

void Mixer::Deactivate(MixerVoice& voice) {
  if (voice.active_slot < 0) return;
  // The last voice fills the gap: removing A from A, B, C leaves C, B. When the voice is itself
  // the last, it is written back to its own place first, so its active_slot must be set to -1
  // after that.
  MixerVoice* last = playing_[static_cast<std::size_t>(--playing_count_)];
  playing_[static_cast<std::size_t>(voice.active_slot)] = last;
  last->active_slot = voice.active_slot;
  voice.active_slot = -1;
}

// The caller holds control_mutex_. Volume, pan and restart_pending are left alone, so a later
// ChannelPlay without restart does not ask the source to start over unless a restart was already
// pending.
void Mixer::StopVoice(MixerVoice& voice) {
  Deactivate(voice);
  voice.state = ChannelState::Stopped;
  voice.volume_slide.active = false;
  voice.pan_slide.active = false;
  voice.stop_after_volume_slide = false;
}

bool Mixer::ChannelPlay(SoundHandle channel, bool restart) {
  std::lock_guard lock(control_mutex_);
  MixerVoice* voice = FindVoice(channel);
  if (voice == nullptr) return false;
  if (restart) voice->restart_pending = true;
  // A voice already playing keeps its place in the list, and a restart then only sets the flag for
  // the next chunk. When the list is full the voice keeps its former state.
  if (voice->state != ChannelState::Playing && !Activate(*voice)) return false;
  // Only a start from the beginning gets a new order; a resumed voice keeps its age, by which
  // SampleGetChannel picks the oldest.
  if (voice->restart_pending) voice->start_order = ++start_counter_;
  voice->state = ChannelState::Playing;
  return true;
}

void Mixer::ChannelStop(SoundHandle channel) {
  std::lock_guard lock(control_mutex_);
  if (MixerVoice* voice = FindVoice(channel)) StopVoice(*voice);
}

void Mixer::ChannelPause(SoundHandle channel) {
  std::lock_guard lock(control_mutex_);
  MixerVoice* voice = FindVoice(channel);
  if (voice == nullptr || voice->state != ChannelState::Playing) return;
  // Slides are kept, and they stand still while the voice is off the list, because only
  // RenderChunk advances them.
  Deactivate(*voice);
  voice->state = ChannelState::Paused;
}

ChannelState Mixer::ChannelIsActive(SoundHandle channel) {
  std::lock_guard lock(control_mutex_);
  MixerVoice* voice = FindVoice(channel);
  return voice == nullptr ? ChannelState::Stopped : voice->state;
}

void Mixer::ChannelSetAttributes(SoundHandle channel, int volume, int pan) {
  std::lock_guard lock(control_mutex_);
  MixerVoice* voice = FindVoice(channel);
  if (voice == nullptr) return;
  // A volume set directly also cancels a fade-out in progress, so the voice is no longer stopped
  // at the end of it.
  if (volume != kVolumeUnchanged) {
    voice->volume = VolumeOf(volume);
    voice->volume_slide.active = false;
    voice->stop_after_volume_slide = false;
  }
  if (pan != kPanUnchanged) {
    voice->pan = PanOf(pan);
    voice->pan_slide.active = false;
  }
}

void Mixer::ChannelSlideAttributes(SoundHandle channel, int volume, int pan, int time_ms) {
  std::lock_guard lock(control_mutex_);
  MixerVoice* voice = FindVoice(channel);
  if (voice == nullptr) return;
  // Widened to 64 bits before multiplying, so long times do not overflow; 1000 ms gives exactly
  // kOutputRate frames. A zero or negative time applies the change at once.
  const std::int64_t frames = static_cast<std::int64_t>(std::max(time_ms, 0)) * kOutputRate / 1000;
  if (volume != kVolumeUnchanged) {
    const bool fade_out = volume == kVolumeFadeOutAndStop;
    if (frames == 0) {
      voice->volume = fade_out ? 0.0f : VolumeOf(volume);
      voice->volume_slide.active = false;
      if (fade_out) StopVoice(*voice);
    } else {
      StartSlide(voice->volume_slide, fade_out ? 0.0f : VolumeOf(volume), frames);
      // An ordinary slide clears the stop of an earlier fade-out. After a completed fade the
      // volume remains 0, so playing the same channel again is silent until a new volume is set.
      voice->stop_after_volume_slide = fade_out;
    }
  }
  if (pan != kPanUnchanged) {
    if (frames == 0) {
      voice->pan = PanOf(pan);
      voice->pan_slide.active = false;
    } else {
      StartSlide(voice->pan_slide, PanOf(pan), frames);
    }
  }
}

void Mixer::WaitForRenderPass() const {
  const std::uint64_t pass = render_passes_.load(std::memory_order_acquire);
  // An even count such as 6 means no pass is running. At 7 the loop waits for any other value, so
  // it ends even if the next pass has already moved the count to 9.
  if ((pass & 1) == 0) return;
  while (render_passes_.load(std::memory_order_acquire) == pass) std::this_thread::yield();
}

void Mixer::Render(float* stereo, int frames) {
  render_passes_.fetch_add(1, std::memory_order_acq_rel);
  // Chunks keep each request within scratch_: 1200 frames are mixed as 512, 512 and 176. Control
  // changes are picked up between chunks, not only between device requests.
  while (frames > 0) {
    const int chunk = std::min(frames, kChunkFrames);
    RenderChunk(stereo, chunk);
    stereo += 2 * chunk;
    frames -= chunk;
  }
  render_passes_.fetch_add(1, std::memory_order_release);
}

// Needs frames between 1 and kChunkFrames, which Render ensures; zero would divide by zero in the
// ramp.
void Mixer::RenderChunk(float* stereo, int frames) {
  int count = 0;
  {
    std::lock_guard lock(control_mutex_);
    // From the end, so that a voice leaving the list swaps in one already taken.
    for (int i = playing_count_ - 1; i >= 0; --i) {
      MixerVoice& voice = *playing_[static_cast<std::size_t>(i)];
      RenderItem& item = items_[static_cast<std::size_t>(count++)];
      item.voice = &voice;
      item.generation = voice.generation;
      // Reading and clearing the flag together passes each restart to the source once, while one
      // requested during decoding stays pending for the next chunk.
      item.restart = std::exchange(voice.restart_pending, false);
      item.ended = false;
      Gains(voice.volume, voice.pan, item.left_start, item.right_start);
      voice.volume = Advance(voice.volume_slide, voice.volume, frames);
      voice.pan = Advance(voice.pan_slide, voice.pan, frames);
      Gains(voice.volume, voice.pan, item.left_end, item.right_end);
      // The voice leaves the list here, but its item is already taken, so this chunk still plays
      // the last part of the fade.
      if (voice.stop_after_volume_slide && !voice.volume_slide.active) StopVoice(voice);
    }
  }

  std::fill(stereo, stereo + 2 * frames, 0.0f);
  float* scratch = scratch_.data();
  const float ramp = 1.0f / static_cast<float>(frames);
  for (int n = 0; n < count; ++n) {
    RenderItem& item = items_[static_cast<std::size_t>(n)];
    // Decoding runs without the mutex, so control calls may change the voice meanwhile. A result
    // shorter than the chunk marks the end of the sound, and only those frames are mixed.
    const int got = item.voice->source->Render(item.voice->index, item.restart, scratch, frames);
    item.ended = got < frames;
    AddRamped(stereo, scratch, got, item.left_start, (item.left_end - item.left_start) * ramp,
              item.right_start, (item.right_end - item.right_start) * ramp);
  }
  ClampToFullScale(stereo, 2 * frames);

  std::lock_guard lock(control_mutex_);
  for (int n = 0; n < count; ++n) {
    const RenderItem& item = items_[static_cast<std::size_t>(n)];
    MixerVoice& voice = *item.voice;
    // The end counts only if nothing changed during decoding: a new generation means the voice was
    // handed out again, another state means it was stopped or paused, and a pending restart means
    // it should play on from the beginning.
    if (item.ended && voice.generation == item.generation &&
        voice.state == ChannelState::Playing && !voice.restart_pending) {
      StopVoice(voice);
      voice.restart_pending = true;  // a sound that played to its end plays again from the start
    }
  }
}

}  // namespace qm::platform
