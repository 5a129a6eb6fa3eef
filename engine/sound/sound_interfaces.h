#pragma once

#include <memory>
#include <string>

#include "engine/objects/collection.h"
#include "engine/objects/property_object.h"

namespace qm {

// A sound definition: the sound resource it plays, with its own volume and pan and whether
// the music is muted while it plays.
class ISound : public virtual IPropertyObject {
 public:
  virtual std::string GetResourceName() = 0;
  // 1-100 scales the resource's master volume; 0 or below means the master volume alone.
  virtual int GetVolume() = 0;
  virtual void SetVolume(int volume) = 0;
  // -100 (left) to 100 (right); -101 leaves the channel's pan.
  virtual int GetPan() = 0;
  virtual void SetPan(int pan) = 0;
  virtual bool GetMuteMusic() = 0;
  virtual void SetMuteMusic(bool mute) = 0;
};
using SoundPtr = std::shared_ptr<ISound>;

// A music definition: the music resource it plays.
class IMusic : public virtual IPropertyObject {
 public:
  virtual std::string GetResourceName() = 0;
};
using MusicPtr = std::shared_ptr<IMusic>;

// The named sounds and music that widgets and screens play.
class ISoundCollection : public virtual ICollection {
 public:
  // By index or by name; nil when absent.
  virtual SoundPtr GetSound(const Variant& key) const = 0;
  // Adds under the sound's name; false when that name is present.
  virtual bool AddSound(const SoundPtr& sound) = 0;
};

class IMusicCollection : public virtual ICollection {
 public:
  virtual MusicPtr GetMusic(const Variant& key) const = 0;
  virtual bool AddMusic(const MusicPtr& music) = 0;
};

}  // namespace qm
