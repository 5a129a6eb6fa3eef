/*
 * Gives named objects their load and save steps. Load remembers the node's marks and calls the
 * virtual LoadData; Save passes the virtual SaveData to the shared out-storage routine, so
 * subclasses extend those two and leave the marks alone.
 */
#include "engine/objects/persist_object.h"

#include "engine/objects/out_storage.h"
#include "engine/objects/storage_values.h"

namespace qm {

void TPersistObject::Initialize() {
  TNamedObject::Initialize();
  // This lookup takes the object itself, and in a constructor its dynamic type would not yet be
  // the final class.
  type_name_ = GetRegisteredTypeName(*this);
}

void TPersistObject::Load(const HierStoragePtr& storage) {
  if (!storage) return;
  out_storage_ = ReadStorageString(storage, "_outstorage", "");
  template_ = ReadStorageBool(storage, "template", false);
  LoadData(storage);
}

void TPersistObject::Save(const HierStoragePtr& storage) {
  SaveThroughOutStorage(storage, out_storage_, template_,
                        [this](const HierStoragePtr& target) { SaveData(target); });
}

bool TPersistObject::SaveContents(const HierStoragePtr& storage) {
  if (!storage) return false;
  SaveData(storage);
  return true;
}

void TPersistObject::AssignTo(TNamedObject& dest) const {
  TNamedObject::AssignTo(dest);
  if (auto* persist = dynamic_cast<TPersistObject*>(&dest)) {
    // A copy saved later therefore uses the same out-storage descriptor as its source.
    persist->out_storage_ = out_storage_;
    persist->template_ = template_;
    persist->stored_ = stored_;
    persist->tag_name_ = tag_name_;
    persist->type_name_ = type_name_;
  }
}

void TPersistObject::LoadData(const HierStoragePtr& storage) {
  SetName(ReadStorageString(storage, "name", GetName()));
}

void TPersistObject::SaveData(const HierStoragePtr& storage) {
  WriteStorageString(storage, "name", GetName(), !GetName().empty());
  // CreateObjectFromStorage reads this attribute to choose the class to create.
  WriteStorageString(storage, "type", type_name_, !type_name_.empty());
}

}  // namespace qm
