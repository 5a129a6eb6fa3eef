/*
 * Holds the state shared by the resource kinds: file name, group, owner and the load-on-demand
 * setting. Attributes have to be read before SetOwner, which consults the pending flag and may
 * load at once through the virtual Load. CreateResource makes an object from its registered type.
 */
#include "engine/resource/resource.h"

#include "engine/objects/storage_values.h"

namespace qm {

void TResource::Initialize() {
  TPersistObject::Initialize();
  SetTagName("resource");
}

void TResource::SetOwner(IResourceOwner* owner) {
  owner_ = owner;
  if (!load_pending_) Load();
}

void TResource::Release() {
  // Unload comes first because the kinds free their handles through the owner.
  Unload();
  owner_ = nullptr;
}

void TResource::AssignTo(TNamedObject& dest) const {
  TPersistObject::AssignTo(dest);
  if (auto* resource = dynamic_cast<TResource*>(&dest)) {
    resource->file_name_ = file_name_;
    resource->group_ = group_;
    resource->load_by_demand_ = load_by_demand_;
    // The copy starts from the setting, not from whether the source is loaded at present.
    resource->load_pending_ = load_by_demand_;
  }
}

void TResource::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  file_name_ = ReadStorageString(storage, "file", "");
  load_by_demand_ = ReadStorageBool(storage, "loadbydemand", false);
  load_pending_ = load_by_demand_;
}

void TResource::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  WriteStorageString(storage, "file", file_name_);
  WriteStorageBool(storage, "loadbydemand", true, load_by_demand_);
}

ResourceObjectPtr CreateResource(std::string_view type_name, std::string_view name) {
  auto resource = std::dynamic_pointer_cast<IResourceObject>(CreateRegisteredObject(type_name));
  if (resource && !name.empty()) resource->SetName(name);
  return resource;
}

}  // namespace qm
