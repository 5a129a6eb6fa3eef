/*
 * Keeps resources under their names and unloads them by group. Both loaded items and direct
 * additions pass through AddResource, so one rule about names covers them.
 */
#include "engine/resource/resource_collection.h"

namespace qm {

void TResourceCollection::Initialize() {
  TTypedCreationPersistItemCollection::Initialize();
  SetTagNames("resources", "resource");
}

void TResourceCollection::UnloadGroup(std::string_view group) {
  // Counting down keeps the remaining indexes valid after each deletion.
  for (int i = GetCount() - 1; i >= 0; --i) {
    const ResourcePtr resource = Items().GetItemAtAs<IResource>(i);
    if (resource && !group.empty() && resource->GetGroup() != group) continue;
    // Released explicitly, since a shared pointer held elsewhere may keep the object alive after
    // deletion.
    if (auto object = std::dynamic_pointer_cast<IResourceObject>(resource)) object->Release();
    Items().DeleteAt(i);
  }
}

ResourcePtr TResourceCollection::GetResource(const Variant& key) const {
  return Items().GetItemAs<IResource>(key);
}

bool TResourceCollection::AddResource(const ResourcePtr& resource) {
  return resource && Items().Add(resource, false, -1, resource->GetName());
}

void TResourceCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  AddResource(std::dynamic_pointer_cast<IResource>(item));
}

}  // namespace qm
