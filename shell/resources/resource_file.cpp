/*
 * Holds one resource file entry, with its file name and load mode, and a collection that files
 * such entries by name. Entries reach the collection through AddResourceFile, whether added by
 * code or read from storage.
 */
#include "shell/resources/resource_file.h"

#include "engine/objects/storage_values.h"

namespace qm {

namespace {
// The order of the words must match TResourceLoadMode, Synch as 0 and Asynch as 1, because reading
// and writing cast between the enum and the position.
constexpr std::string_view kLoadModes = "/synch/asynch";
}  // namespace

void TResourceFile::Initialize() {
  TPersistObject::Initialize();
  SetTagName("resourcefile");
}

void TResourceFile::AssignTo(TNamedObject& dest) const {
  TPersistObject::AssignTo(dest);
  // A destination of another class receives only what the base copies.
  if (auto* file = dynamic_cast<TResourceFile*>(&dest)) {
    file->file_name_ = file_name_;
    file->load_mode_ = load_mode_;
  }
}

void TResourceFile::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  file_name_ = ReadStorageString(storage, "filename", "");
  load_mode_ = static_cast<TResourceLoadMode>(
      ReadStorageEnum(storage, "loadmode", kLoadModes, static_cast<int>(TResourceLoadMode::Asynch)));
}

void TResourceFile::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  WriteStorageString(storage, "filename", file_name_);
  WriteStorageEnum(storage, "loadmode", kLoadModes, static_cast<int>(load_mode_));
}

void TResourceFileCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("resourcefiles", "resourcefile");
  SetItemClass<TResourceFile>();
}

ResourceFilePtr TResourceFileCollection::GetResourceFile(const Variant& key) const {
  return Items().GetItemAs<IResourceFile>(key);
}

void TResourceFileCollection::AddResourceFile(const ResourceFilePtr& file) {
  // The result of Add is dropped, so a caller is not told when an entry was refused.
  if (file) Items().Add(file, false, -1, file->GetName());
}

void TResourceFileCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item that is not a resource file becomes null here and is ignored.
  AddResourceFile(std::dynamic_pointer_cast<IResourceFile>(item));
}

}  // namespace qm
