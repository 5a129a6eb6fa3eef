#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/variant.h"
#include "engine/sound/sound_interfaces.h"
#include "engine/sound/sound_resource_table.h"
#include "platform/audio/sound_backend.h"

namespace qm {

// Fade times of music changes and of muting, in milliseconds.
inline constexpr int MusicFadeTime = 2000;
inline constexpr int MuteFadeTime = 100;

// The engine's sound and music: the music stack with its cross-fades, sounds with their
// volumes, muting the music while certain sounds play, and the sample and music loading
// that resources ask of their owner. Without a sound device (or without a library at all)
// everything is silent: plays answer 0 and stops do nothing.
class TEngineSound {
 public:
  TEngineSound(std::shared_ptr<platform::ISoundBackend> backend,
               std::unique_ptr<ISoundResourceTable> resources);
  ~TEngineSound();
  TEngineSound(const TEngineSound&) = delete;
  TEngineSound& operator=(const TEngineSound&) = delete;

  // Opens the device; with sound on, applies the two volume options. False without sound.
  bool InitSound(const Variant& music_volume, const Variant& sound_volume);
  void DoneSound();
  bool IsSoundOn() const { return sound_on_; }

  // Losing the window focus pauses all output; regaining it resumes.
  void FocusChanged(bool focused);

  // The entry pushed on the music stack, or 0.
  platform::SoundHandle PlayMusic(const std::shared_ptr<IMusic>& music);
  // Only the music on top of the stack stops; the one below comes back where it stopped.
  void StopMusic(const std::shared_ptr<IMusic>& music);
  // The channel played, or 0.
  platform::SoundHandle PlaySound(const std::shared_ptr<ISound>& sound);
  void StopSound(const std::shared_ptr<ISound>& sound);
  void StopAllSounds();
  // One channel that PlaySound answered: still sounding (a paused one counts), or stopped.
  bool IsChannelPlaying(platform::SoundHandle channel);
  void StopChannel(platform::SoundHandle channel);

  // Volumes are integers 0-100 (clamped); a value that is not a number is ignored. The music
  // volume applies to the music heard at once, the sound volume to sounds started later.
  void SetMusicVolume(const Variant& volume);
  void SetSoundVolume(const Variant& volume);
  int GetMusicVolume() const { return music_volume_; }
  int GetSoundVolume() const { return sound_volume_; }

  // -1 means MuteFadeTime; 0 pauses and resumes instead of sliding.
  void MuteMusic(int fade_ms);
  void UnmuteMusic(int fade_ms);
  // Once per frame: when the last playing sound that mutes the music has ended, the music
  // comes back.
  void UpdateSoundChannels();

  // What resources ask of their owner; files are read whole through the virtual file system.
  platform::SoundHandle LoadMusic(const std::string& file_name);
  void FreeMusic(platform::SoundHandle music);
  platform::SoundHandle LoadSample(const std::string& file_name, int max_playbacks, bool loop);
  struct TLoopedSample {
    platform::SoundHandle sample = 0;
    platform::SoundHandle channel = 0;
  };
  // A looped sample with one playback and its channel (the channel is the music's handle).
  TLoopedSample LoadLoopedSample(const std::string& file_name);
  void FreeSample(platform::SoundHandle sample);

  const std::vector<platform::SoundHandle>& GetMusicStack() const { return music_stack_; }

 private:
  // A stack entry is a module or a channel; a sample would be asked for a channel of it.
  platform::SoundHandle ChannelOf(platform::SoundHandle entry);
  void FadeTo(platform::SoundHandle channel, int volume, int time_ms);

  std::shared_ptr<platform::ISoundBackend> backend_;
  std::unique_ptr<ISoundResourceTable> resources_;
  bool sound_on_ = false;
  int music_volume_ = 30;
  int sound_volume_ = 70;
  // The last entry is the music that is heard.
  std::vector<platform::SoundHandle> music_stack_;
  // Channels of playing sounds that mute the music.
  std::vector<platform::SoundHandle> muting_channels_;
};

}  // namespace qm
