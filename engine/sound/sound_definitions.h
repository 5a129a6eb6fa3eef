#pragma once

#include <string>

#include "engine/objects/persist_collection.h"
#include "engine/sound/sound_interfaces.h"

namespace qm {

// "Sound": "resourcename", "volume" (default -1), "pan" (default -101) and "mutemusic",
// stored under those keys and readable as properties of the same names.
class TSound : public TPropertyObject, public virtual ISound {
 public:
  void Initialize() override;

  // "resourcename" is read only; the others take integers and a Boolean, and a value that
  // does not convert is ignored.
  void SetProperty(std::string_view name, const Variant& value) override;

  std::string GetResourceName() override { return resource_name_; }
  int GetVolume() override { return volume_; }
  void SetVolume(int volume) override { volume_ = volume; }
  int GetPan() override { return pan_; }
  void SetPan(int pan) override { pan_ = pan; }
  bool GetMuteMusic() override { return mute_music_; }
  void SetMuteMusic(bool mute) override { mute_music_ = mute; }

  void AssignTo(TNamedObject& dest) const override;

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string resource_name_;
  int volume_ = -1;
  int pan_ = -101;
  bool mute_music_ = false;
};

// "Music": "resourcename", stored and a read-write property.
class TMusic : public TPropertyObject, public virtual IMusic {
 public:
  void Initialize() override;
  void SetProperty(std::string_view name, const Variant& value) override;
  std::string GetResourceName() override { return resource_name_; }
  void AssignTo(TNamedObject& dest) const override;

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string resource_name_;
};

// "sounds" > "sound" and "musics" > "music", keyed by the items' names.
class TSoundCollection : public TStaticCreationPersistItemCollection,
                         public virtual ISoundCollection {
 public:
  void Initialize() override;
  SoundPtr GetSound(const Variant& key) const override;
  bool AddSound(const SoundPtr& sound) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

class TMusicCollection : public TStaticCreationPersistItemCollection,
                         public virtual IMusicCollection {
 public:
  void Initialize() override;
  MusicPtr GetMusic(const Variant& key) const override;
  bool AddMusic(const MusicPtr& music) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

// Registers "Sound" and "Music"; safe to call more than once.
void RegisterSoundClasses();

}  // namespace qm
