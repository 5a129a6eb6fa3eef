/*
 * An in-memory resource table answers sound and music lookups from entries a test adds, and two
 * builders make the definitions that name those entries. Selecting a name moves its entry on and
 * remembers the member it gave; the handle getters report that member without moving anything.
 * Before the first selection they report member 0. Sounds and music live in separate maps, so one
 * name may stand in both.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/sound_definitions.h"
#include "engine/sound/sound_resource_table.h"
#include "engine/storage/xml_storage.h"

namespace qm::testing {

// Sound and music resources by name; a group answers its members in turn, one per Select.
class FakeSoundResources final : public ISoundResourceTable {
 public:
  // Adding a name again replaces its entry and starts the rotation over.
  void AddSound(const std::string& name, platform::SoundHandle sample, int master_volume = 100) {
    sounds_[name] = {{{sample, master_volume}}, 0};
  }
  void AddSoundGroup(const std::string& name, std::vector<TSoundChoice> members) {
    sounds_[name] = {std::move(members), 0};
  }
  void AddMusic(const std::string& name, platform::SoundHandle handle) {
    musics_[name] = {{handle}, 0};
  }
  void AddMusicGroup(const std::string& name, std::vector<platform::SoundHandle> members) {
    musics_[name] = {std::move(members), 0};
  }
  // Counts successful selections of sounds and music together; an unknown name adds nothing.
  int selects = 0;

  std::optional<TSoundChoice> SelectSound(std::string_view name) override {
    const auto found = sounds_.find(std::string(name));
    if (found == sounds_.end()) return std::nullopt;
    ++selects;
    return found->second.Select();
  }
  std::optional<platform::SoundHandle> SelectMusic(std::string_view name) override {
    const auto found = musics_.find(std::string(name));
    if (found == musics_.end()) return std::nullopt;
    ++selects;
    return found->second.Select();
  }
  platform::SoundHandle GetSoundHandle(std::string_view name) override {
    const auto found = sounds_.find(std::string(name));
    return found == sounds_.end() ? 0 : found->second.Chosen().sample;
  }
  platform::SoundHandle GetMusicHandle(std::string_view name) override {
    const auto found = musics_.find(std::string(name));
    return found == musics_.end() ? 0 : found->second.Chosen();
  }
  std::vector<platform::SoundHandle> GetSoundHandles() override {
    std::vector<platform::SoundHandle> handles;
    // Gives one handle per name, in name order, and not one per group member.
    for (auto& [name, entry] : sounds_) handles.push_back(entry.Chosen().sample);
    return handles;
  }

 private:
  template <class Member>
  struct Entry {
    std::vector<Member> members;
    std::size_t next = 0;
    std::size_t chosen = 0;
    // With three members the calls give 0, 1, 2 and then 0 again. The group needs at least one
    // member, because its size is the divisor.
    Member Select() {
      chosen = next;
      next = (next + 1) % members.size();
      return members[chosen];
    }
    Member Chosen() const { return members[chosen]; }
  };
  std::map<std::string, Entry<TSoundChoice>> sounds_;
  std::map<std::string, Entry<platform::SoundHandle>> musics_;
};

// Definitions as data make them.
inline SoundPtr MakeSound(const std::string& resource, int volume = -1, int pan = -101,
                          bool mute_music = false) {
  // The definition goes through Load as markup, so attribute parsing is exercised too. The
  // resource name is pasted in unescaped and must hold no quotes or markup characters.
  auto sound = CreateObject<TSound>();
  sound->Load(LoadStorageFromText("<sound resourcename=\"" + resource + "\" volume=\"" +
                                  std::to_string(volume) + "\" pan=\"" + std::to_string(pan) +
                                  "\" mutemusic=\"" + (mute_music ? "yes" : "no") + "\"/>"));
  return sound;
}

inline MusicPtr MakeMusic(const std::string& resource) {
  auto music = CreateObject<TMusic>();
  music->SetProperty("resourcename", Variant(resource));
  return music;
}

}  // namespace qm::testing
