#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/sound_backend.h"

namespace qm {

// A sound resource's answer when asked to play: its sample and master volume.
struct TSoundChoice {
  platform::SoundHandle sample = 0;
  int master_volume = 100;
};

// What playback asks of the engine's resource table about sound and music resources.
// "Select" lets the resource choose before a play: a group picks one of its members.
class ISoundResourceTable {
 public:
  virtual ~ISoundResourceTable() = default;

  // Nothing when the table holds no sound resource of that name.
  virtual std::optional<TSoundChoice> SelectSound(std::string_view name) = 0;
  // The music resource's handle after it chose; nothing when there is no such resource.
  virtual std::optional<platform::SoundHandle> SelectMusic(std::string_view name) = 0;
  // Current handles, without choosing; 0 for a resource that is missing or not loaded.
  virtual platform::SoundHandle GetSoundHandle(std::string_view name) = 0;
  virtual platform::SoundHandle GetMusicHandle(std::string_view name) = 0;
  // The handle of every sound resource in the table, in table order.
  virtual std::vector<platform::SoundHandle> GetSoundHandles() = 0;
};

}  // namespace qm
