/*
 * Holds the data side of sounds and music: definitions that carry a resource name and playback
 * settings, and the collections that keep them by name. A definition is filled from storage by
 * LoadData, read or changed through properties named by text, written back by SaveData and copied
 * by AssignTo. Property names that a class does not handle go to its base class.
 * RegisterSoundClasses ties the two definition classes to their class names.
 */
#include "engine/sound/sound_definitions.h"

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"

namespace qm {
namespace {

// Both must stay equal to the initial values of volume_ and pan_ in the header, since LoadData
// uses them for a missing key.
constexpr int kDefaultVolume = -1;
constexpr int kDefaultPan = -101;

bool Is(std::string_view name, std::string_view property) { return SameTextAscii(name, property); }

// A property write that does not convert leaves the field as it is.
void AssignInt(const Variant& value, int& field) {
  if (const std::optional<std::int64_t> number = value.TryInt()) field = static_cast<int>(*number);
}

}  // namespace

void TSound::Initialize() {
  TPropertyObject::Initialize();
  SetTagName("sound");
}

void TSound::SetProperty(std::string_view name, const Variant& value) {
  if (Is(name, "volume")) {
    AssignInt(value, volume_);
  } else if (Is(name, "pan")) {
    AssignInt(value, pan_);
  } else if (Is(name, "mutemusic")) {
    if (const std::optional<bool> mute = value.TryBool()) mute_music_ = *mute;
  } else {
    // "resourcename" has no branch here, so a write to it is left to the base class; only LoadData
    // and AssignTo change the field.
    TPropertyObject::SetProperty(name, value);
  }
}

void TSound::DoGetProperty(std::string_view name, Variant& value) {
  if (Is(name, "resourcename")) {
    value = Variant(resource_name_);
  } else if (Is(name, "volume")) {
    value = Variant(volume_);
  } else if (Is(name, "pan")) {
    value = Variant(pan_);
  } else if (Is(name, "mutemusic")) {
    value = Variant(mute_music_);
  } else {
    TPropertyObject::DoGetProperty(name, value);
  }
}

void TSound::LoadData(const HierStoragePtr& storage) {
  TPropertyObject::LoadData(storage);
  resource_name_ = ReadStorageString(storage, "resourcename", "");
  volume_ = ReadStorageInt(storage, "volume", kDefaultVolume);
  pan_ = ReadStorageInt(storage, "pan", kDefaultPan);
  mute_music_ = ReadStorageBool(storage, "mutemusic", false);
}

void TSound::SaveData(const HierStoragePtr& storage) {
  TPropertyObject::SaveData(storage);
  WriteStorageString(storage, "resourcename", resource_name_);
  // The last argument is true only for a value that differs from the default: a volume of 80 is
  // marked for writing, -1 is not, and LoadData puts -1 back for the missing key.
  WriteStorageInt(storage, "volume", volume_, volume_ != kDefaultVolume);
  WriteStorageInt(storage, "pan", pan_, pan_ != kDefaultPan);
  // The value can be the constant true, because the condition is mute_music_ itself and a missing
  // key reads as false.
  WriteStorageBool(storage, "mutemusic", true, mute_music_);
}

void TSound::AssignTo(TNamedObject& dest) const {
  TPropertyObject::AssignTo(dest);
  // A destination of another class gets only what the base class copies.
  if (auto* sound = dynamic_cast<TSound*>(&dest)) {
    sound->resource_name_ = resource_name_;
    sound->volume_ = volume_;
    sound->pan_ = pan_;
    sound->mute_music_ = mute_music_;
  }
}

void TMusic::Initialize() {
  TPropertyObject::Initialize();
  SetTagName("music");
}

void TMusic::SetProperty(std::string_view name, const Variant& value) {
  if (Is(name, "resourcename")) {
    resource_name_ = value.AsString();
  } else {
    TPropertyObject::SetProperty(name, value);
  }
}

void TMusic::DoGetProperty(std::string_view name, Variant& value) {
  if (Is(name, "resourcename")) {
    value = Variant(resource_name_);
  } else {
    TPropertyObject::DoGetProperty(name, value);
  }
}

void TMusic::LoadData(const HierStoragePtr& storage) {
  TPropertyObject::LoadData(storage);
  resource_name_ = ReadStorageString(storage, "resourcename", "");
}

void TMusic::SaveData(const HierStoragePtr& storage) {
  TPropertyObject::SaveData(storage);
  WriteStorageString(storage, "resourcename", resource_name_);
}

void TMusic::AssignTo(TNamedObject& dest) const {
  TPropertyObject::AssignTo(dest);
  if (auto* music = dynamic_cast<TMusic*>(&dest)) music->resource_name_ = resource_name_;
}

void TSoundCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("sounds", "sound");
  SetItemClass<TSound>();
}

SoundPtr TSoundCollection::GetSound(const Variant& key) const { return Items().GetItemAs<ISound>(key); }

bool TSoundCollection::AddSound(const SoundPtr& sound) {
  // The sound is filed under the name it has now, so it must be named before it is added; a null
  // sound answers false before its name is asked for.
  return sound && Items().Add(sound, false, -1, sound->GetName());
}

void TSoundCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item that is no ISound becomes null and is refused by AddSound; the answer is dropped, so a
  // refusal passes silently.
  AddSound(std::dynamic_pointer_cast<ISound>(item));
}

void TMusicCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("musics", "music");
  SetItemClass<TMusic>();
}

MusicPtr TMusicCollection::GetMusic(const Variant& key) const { return Items().GetItemAs<IMusic>(key); }

bool TMusicCollection::AddMusic(const MusicPtr& music) {
  return music && Items().Add(music, false, -1, music->GetName());
}

void TMusicCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  AddMusic(std::dynamic_pointer_cast<IMusic>(item));
}

void RegisterSoundClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterObjectClass<TSound>("Sound");
  RegisterObjectClass<TMusic>("Music");
}

}  // namespace qm
