/*
 * Drives a sound backend for music and sounds that a resource table looks up by name. Music lives
 * on a stack: PlayMusic fades the old top out and pushes a new entry, StopMusic pops the top and
 * brings the one below back. PlaySound remembers the channels that mute the music, and
 * UpdateSoundChannels lifts the muting once they have stopped. InitSound must succeed first,
 * because sound_on_ tells the playing, stopping and loading methods that backend_ can be used.
 */
#include "engine/sound/engine_sound.h"

#include <algorithm>

#include "engine/vfs/virtual_file.h"

namespace qm {
namespace {

using platform::ChannelState;
using platform::kPanUnchanged;
using platform::SoundHandle;

// Clamping comes before the narrowing to int: 4294967301 gives 100, where a plain cast would give
// 5.
std::optional<int> VolumeFrom(const Variant& value) {
  const std::optional<std::int64_t> number = value.TryInt();
  if (!number) return std::nullopt;
  return static_cast<int>(std::clamp<std::int64_t>(*number, 0, 100));
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

TEngineSound::TEngineSound(std::shared_ptr<platform::ISoundBackend> backend,
                           std::unique_ptr<ISoundResourceTable> resources)
    : backend_(std::move(backend)), resources_(std::move(resources)) {}

TEngineSound::~TEngineSound() { DoneSound(); }

bool TEngineSound::InitSound(const Variant& music_volume, const Variant& sound_volume) {
  // The && also covers a null backend, which leaves the sound off; the stored volumes then keep
  // their values.
  sound_on_ = backend_ && backend_->Init();
  if (sound_on_) {
    SetMusicVolume(music_volume);
    SetSoundVolume(sound_volume);
  }
  return sound_on_;
}

void TEngineSound::DoneSound() {
  if (!sound_on_) return;
  backend_->Free();
  sound_on_ = false;
}

void TEngineSound::FocusChanged(bool focused) {
  if (!sound_on_) return;
  if (focused) {
    backend_->Start();
  } else {
    backend_->Pause();
  }
}

// A handle that yields no channel serves as the channel itself. Callers check sound_on_ first,
// since backend_ is used here untested.
SoundHandle TEngineSound::ChannelOf(SoundHandle entry) {
  const SoundHandle channel = backend_->SampleGetChannel(entry);
  return channel != 0 ? channel : entry;
}

void TEngineSound::FadeTo(SoundHandle channel, int volume, int time_ms) {
  backend_->ChannelSlideAttributes(channel, volume, kPanUnchanged, time_ms);
}

SoundHandle TEngineSound::PlayMusic(const std::shared_ptr<IMusic>& music) {
  if (!sound_on_ || !music) return 0;
  const std::optional<SoundHandle> chosen = resources_->SelectMusic(music->GetResourceName());
  if (!chosen || *chosen == 0) return 0;
  const SoundHandle entry = *chosen;
  if (!music_stack_.empty())
    FadeTo(ChannelOf(music_stack_.back()), platform::kVolumeFadeOutAndStop, MusicFadeTime);
  // The entry may still be sounding, for instance in the fade-out that StopMusic began a moment
  // ago. It is stopped before its volume is set to 0 and a new fade-in begins.
  if (backend_->ChannelIsActive(entry) != ChannelState::Stopped) backend_->ChannelStop(entry);
  music_stack_.push_back(entry);
  backend_->ChannelSetAttributes(entry, 0, kPanUnchanged);
  FadeTo(entry, music_volume_, MusicFadeTime);
  backend_->ChannelPlay(entry, true);
  return entry;
}

void TEngineSound::StopMusic(const std::shared_ptr<IMusic>& music) {
  if (!sound_on_ || !music || music_stack_.empty()) return;
  // Asks for the current handle without a new choice: SelectMusic could make a group pick another
  // member, which would not match the top of the stack.
  const SoundHandle handle = resources_->GetMusicHandle(music->GetResourceName());
  if (handle == 0 || music_stack_.back() != handle) return;
  FadeTo(ChannelOf(handle), platform::kVolumeFadeOutAndStop, MusicFadeTime);
  music_stack_.pop_back();
  if (music_stack_.empty()) return;
  const SoundHandle below = ChannelOf(music_stack_.back());
  // Starting from 0 makes the return a fade-in; with a music volume of 0 the channel is already at
  // its target and needs no slide.
  backend_->ChannelSetAttributes(below, 0, kPanUnchanged);
  if (music_volume_ > 0) FadeTo(below, music_volume_, MusicFadeTime);
  backend_->ChannelPlay(below, false);
}

void TEngineSound::SetMusicVolume(const Variant& volume) {
  const std::optional<int> value = VolumeFrom(volume);
  if (!value) return;
  music_volume_ = *value;
  if (!music_stack_.empty())
    backend_->ChannelSetAttributes(music_stack_.back(), music_volume_, kPanUnchanged);
}

void TEngineSound::SetSoundVolume(const Variant& volume) {
  if (const std::optional<int> value = VolumeFrom(volume)) sound_volume_ = *value;
}

SoundHandle TEngineSound::PlaySound(const std::shared_ptr<ISound>& sound) {
  if (!sound) return 0;
  const std::optional<TSoundChoice> chosen = resources_->SelectSound(sound->GetResourceName());
  if (!chosen || !sound_on_ || chosen->sample == 0) return 0;
  const SoundHandle channel = backend_->SampleGetChannel(chosen->sample);
  if (channel == 0) return 0;
  // A definition's own volume comes from data and may be any integer: wide arithmetic, and
  // the library gets 0-100.
  const std::int64_t own = sound->GetVolume();
  // With an own volume of 50, a master volume of 80 and a sound volume of 70, this gives 50 * 80 /
  // 100 = 40, then 40 * 70 / 100 = 28. An own volume of -1 skips the first scaling: 80 * 70 / 100
  // = 56.
  std::int64_t volume = own <= 0 ? chosen->master_volume : own * chosen->master_volume / 100;
  volume = volume * sound_volume_ / 100;
  backend_->ChannelSetAttributes(channel, static_cast<int>(std::clamp<std::int64_t>(volume, 0, 100)),
                                 sound->GetPan());
  backend_->ChannelPlay(channel, true);
  if (sound->GetMuteMusic()) {
    muting_channels_.push_back(channel);
    MuteMusic(-1);
  }
  return channel;
}

void TEngineSound::StopSound(const std::shared_ptr<ISound>& sound) {
  if (!sound_on_ || !sound) return;
  const SoundHandle sample = resources_->GetSoundHandle(sound->GetResourceName());
  if (sample == 0) return;
  backend_->SampleStop(sample);
  // Run at once, so that music muted by this sound can come back without waiting for the next
  // frame.
  UpdateSoundChannels();
}

void TEngineSound::StopAllSounds() {
  if (!sound_on_) return;
  for (SoundHandle sample : resources_->GetSoundHandles())
    if (sample != 0) backend_->SampleStop(sample);
  UpdateSoundChannels();
}

bool TEngineSound::IsChannelPlaying(SoundHandle channel) {
  if (!sound_on_ || channel == 0) return false;
  return backend_->ChannelIsActive(channel) != ChannelState::Stopped;
}

void TEngineSound::StopChannel(SoundHandle channel) {
  if (!sound_on_ || channel == 0) return;
  backend_->ChannelStop(channel);
  UpdateSoundChannels();
}

// A slide to 0 leaves the channel playing silently, while a time of 0 pauses it. UnmuteMusic needs
// the same kind of time: its slide makes no ChannelPlay call for a paused channel, and its resume
// does not raise a volume that was slid to 0.
void TEngineSound::MuteMusic(int fade_ms) {
  if (!sound_on_ || music_stack_.empty()) return;
  if (fade_ms == -1) fade_ms = MuteFadeTime;
  const SoundHandle channel = ChannelOf(music_stack_.back());
  if (fade_ms != 0) {
    FadeTo(channel, 0, fade_ms);
  } else {
    backend_->ChannelPause(channel);
  }
}

void TEngineSound::UnmuteMusic(int fade_ms) {
  if (!sound_on_ || music_stack_.empty()) return;
  if (fade_ms == -1) fade_ms = MuteFadeTime;
  const SoundHandle channel = ChannelOf(music_stack_.back());
  if (fade_ms != 0) {
    FadeTo(channel, music_volume_, fade_ms);
  } else {
    backend_->ChannelPlay(channel, false);
  }
}

void TEngineSound::UpdateSoundChannels() {
  if (!sound_on_ || muting_channels_.empty()) return;
  // Going from the end means that an erase shifts only entries already examined. A paused channel
  // is not Stopped, so it keeps the music muted.
  for (std::size_t i = muting_channels_.size(); i > 0; --i)
    if (backend_->ChannelIsActive(muting_channels_[i - 1]) == ChannelState::Stopped)
      muting_channels_.erase(muting_channels_.begin() + static_cast<std::ptrdiff_t>(i - 1));
  // Reached only when the list had entries at the start, so the music is unmuted once and not on
  // each frame.
  if (muting_channels_.empty()) UnmuteMusic(-1);
}

SoundHandle TEngineSound::LoadMusic(const std::string& file_name) {
  if (!sound_on_) return 0;
  const std::optional<std::string> data = ReadVirtualFile(file_name);
  if (!data) return 0;
  return backend_->MusicLoad(BytesOf(*data), true);
}

void TEngineSound::FreeMusic(SoundHandle music) {
  if (sound_on_) backend_->MusicFree(music);
}

SoundHandle TEngineSound::LoadSample(const std::string& file_name, int max_playbacks, bool loop) {
  if (!sound_on_) return 0;
  const std::optional<std::string> data = ReadVirtualFile(file_name);
  if (!data) return 0;
  return backend_->SampleLoad(BytesOf(*data), max_playbacks, loop);
}

TEngineSound::TLoopedSample TEngineSound::LoadLoopedSample(const std::string& file_name) {
  TLoopedSample looped;
  // One playback at most, so the sample has a single channel to ask for; a failed load leaves both
  // handles 0.
  looped.sample = LoadSample(file_name, 1, true);
  if (looped.sample != 0) looped.channel = backend_->SampleGetChannel(looped.sample);
  return looped;
}

void TEngineSound::FreeSample(SoundHandle sample) {
  if (sound_on_) backend_->SampleFree(sample);
}

}  // namespace qm
