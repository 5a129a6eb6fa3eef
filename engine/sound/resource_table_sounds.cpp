/*
 * Turns resource names into sound handles for playback: Find looks the name up, and the typed
 * resource then supplies its handle, after a choice of its own when something is about to play.
 */
#include "engine/sound/resource_table_sounds.h"

#include "engine/resource/music_resource.h"
#include "engine/resource/sound_resource.h"

namespace qm {

std::optional<TSoundChoice> TResourceTableSounds::SelectSound(std::string_view name) {
  const SoundResourcePtr sound = Find<ISoundResource>(name);
  if (!sound) return std::nullopt;
  // Select must come first: it may change which member of a group the handle and master volume
  // belong to.
  sound->Select();
  return TSoundChoice{sound->GetHandle(), sound->GetMasterVolume()};
}

std::optional<platform::SoundHandle> TResourceTableSounds::SelectMusic(std::string_view name) {
  const MusicResourcePtr music = Find<IMusicResource>(name);
  if (!music) return std::nullopt;
  music->Select();
  return music->GetHandle();
}

platform::SoundHandle TResourceTableSounds::GetSoundHandle(std::string_view name) {
  const SoundResourcePtr sound = Find<ISoundResource>(name);
  return sound ? sound->GetHandle() : 0;
}

platform::SoundHandle TResourceTableSounds::GetMusicHandle(std::string_view name) {
  const MusicResourcePtr music = Find<IMusicResource>(name);
  return music ? music->GetHandle() : 0;
}

std::vector<platform::SoundHandle> TResourceTableSounds::GetSoundHandles() {
  std::vector<platform::SoundHandle> handles;
  // Resources of other kinds fail the cast and are skipped, while a handle of 0 is still listed.
  for (int i = 0; i < table_->GetCount(); ++i)
    if (const auto sound = std::dynamic_pointer_cast<ISoundResource>(table_->GetResource(Variant(i))))
      handles.push_back(sound->GetHandle());
  return handles;
}

}  // namespace qm
