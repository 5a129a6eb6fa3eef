#pragma once

#include <cstdint>
#include <span>

namespace qm::platform {

// A handle of the sound library: a sample, a channel of a sample or a tracker module (which is
// its own channel). 0 is never a valid handle.
using SoundHandle = std::uint64_t;

// Everything is mixed at this rate.
inline constexpr int kOutputRate = 44100;

// Attribute values that mean "leave as it is" and "slide out, then stop".
inline constexpr int kVolumeUnchanged = -1;
inline constexpr int kVolumeFadeOutAndStop = -2;
inline constexpr int kPanUnchanged = -101;

enum class ChannelState { Stopped, Playing, Paused };

// The sound library as the engine uses it. Volumes are 0-100, pans -100 (left) to 100
// (right); values outside these ranges are clamped. Calls come from one thread; the library
// may mix on another. Unknown or stale handles are ignored (queries answer Stopped or 0).
class ISoundBackend {
 public:
  virtual ~ISoundBackend() = default;

  // Opens the output device; false when there is none (the engine then runs silently).
  virtual bool Init() = 0;
  // Closes the device and frees every sample and module.
  virtual void Free() = 0;
  // Pause and resume all output.
  virtual void Pause() = 0;
  virtual void Start() = 0;

  // A WAV or Ogg Vorbis sample from memory with at most `max_playbacks` simultaneous
  // channels; 0 when the data do not decode.
  virtual SoundHandle SampleLoad(std::span<const std::uint8_t> data, int max_playbacks,
                                 bool loop) = 0;
  virtual void SampleFree(SoundHandle sample) = 0;
  // A channel of the sample, ready to play from the start: a stopped one, or the oldest
  // playback when all are busy. 0 when `sample` is not a sample.
  virtual SoundHandle SampleGetChannel(SoundHandle sample) = 0;
  // Stops every channel of the sample.
  virtual void SampleStop(SoundHandle sample) = 0;

  // A tracker module from memory; 0 when the data are not a module.
  virtual SoundHandle MusicLoad(std::span<const std::uint8_t> data, bool loop) = 0;
  virtual void MusicFree(SoundHandle music) = 0;

  // Plays from the start with `restart` or when the sound had played to its end, otherwise
  // from where the channel stopped or paused.
  virtual bool ChannelPlay(SoundHandle channel, bool restart) = 0;
  // Stops; the position is kept for a later play without restart.
  virtual void ChannelStop(SoundHandle channel) = 0;
  virtual void ChannelPause(SoundHandle channel) = 0;
  virtual ChannelState ChannelIsActive(SoundHandle channel) = 0;
  // Sets volume and pan at once (each may be "unchanged"); ends a slide of that attribute.
  virtual void ChannelSetAttributes(SoundHandle channel, int volume, int pan) = 0;
  // Slides volume and pan to their targets over `time_ms`; a volume target of
  // kVolumeFadeOutAndStop slides to silence and then stops the channel, keeping its position.
  virtual void ChannelSlideAttributes(SoundHandle channel, int volume, int pan,
                                      int time_ms) = 0;
};

}  // namespace qm::platform
