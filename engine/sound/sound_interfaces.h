#pragma once

#include <string>

#include "engine/core/abstract_object.h"

namespace qm {

// A sound definition: the sound resource it plays, with its own volume and pan and whether
// the music is muted while it plays.
class ISound : public virtual IInterface {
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

// A music definition: the music resource it plays.
class IMusic : public virtual IInterface {
 public:
  virtual std::string GetResourceName() = 0;
};

}  // namespace qm
