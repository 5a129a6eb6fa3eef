/*
 * Reads the settings files listed in the game data and runs their commands against the game screen
 * owner. LoadData gives an entry its file name and key, Load reads and parses that file into
 * commands_, and Apply executes them; ApplyAll takes the entries through both steps in order.
 */
#include "shell/settings/custom_settings.h"

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/storage/xml_storage.h"

namespace qm {

void TCustomSettings::Initialize() {
  TPersistObject::Initialize();
  SetTagName("custom_setting");
  commands_ = CreateObject<TSettingsCommandCollection>();
}

void TCustomSettings::Load(IEngine* engine) {
  if (!engine || file_name_.empty()) return;
  // Reading and parsing may throw, and one faulty file must not keep ApplyAll from reaching the
  // entries after it.
  try {
    if (const HierStoragePtr root = LoadStorageFromText(engine->ReadTextFile(file_name_, key_))) {
      LoadCommands(root);
    }
  } catch (...) {
    // What was read before the fault stays.
  }
}

void TCustomSettings::LoadCommands(const HierStoragePtr& root) {
  LoadPersistentFromChild(commands_, root, "commands");
}

void TCustomSettings::Apply(const GameScreenOwnerPtr& owner) {
  if (!owner) return;
  for (int i = 0; i < commands_->GetCount(); ++i) {
    if (const SettingsCommandPtr command = commands_->GetCommand(Variant(i))) command->Execute(owner);
  }
}

void TCustomSettings::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  file_name_ = ReadStorageString(storage, "filename", "");
  key_ = ReadStorageString(storage, "key", "");
}

void TCustomSettings::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  WriteStorageString(storage, "filename", file_name_);
  WriteStorageString(storage, "key", key_, !key_.empty());
}

void TCustomSettingsCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("custom_settings", "custom_setting");
  SetItemClass<TCustomSettings>();
}

CustomSettingsPtr TCustomSettingsCollection::GetSettings(const Variant& key) const {
  return Items().GetItemAs<ICustomSettings>(key);
}

void TCustomSettingsCollection::AddSettings(const CustomSettingsPtr& settings) {
  if (settings) Items().Add(settings, false, -1, settings->GetName());
}

void TCustomSettingsCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item of another class casts to null and is skipped.
  AddSettings(std::dynamic_pointer_cast<ICustomSettings>(item));
}

void TCustomSettingsCollection::ApplyAll(IEngine* engine, const GameScreenOwnerPtr& owner) {
  for (int i = 0; i < GetCount(); ++i) {
    if (const CustomSettingsPtr settings = GetSettings(Variant(i))) {
      // One file's commands have run before the next file is read. Apply also follows a Load that
      // failed, and runs what was read up to the fault.
      settings->Load(engine);
      settings->Apply(owner);
    }
  }
}

}  // namespace qm
