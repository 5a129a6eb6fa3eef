/*
 * Turns the entries of a definition document into resources in the table. Each is created, filled
 * from its element, given its group and owner, and then added.
 */
#include "engine/resource/resource_definitions.h"

#include <string>

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"

namespace qm {

void LoadResourceDefinitions(const HierStoragePtr& storage, std::string_view group,
                             IResourceCollection& table, IResourceOwner& owner,
                             const std::function<void()>& before_entry) {
  if (!storage || storage->GetChildCount("content") == 0) return;
  const HierStoragePtr content = storage->GetChild("content", 0);
  if (!content) return;
  const int count = content->GetChildCount("resource");
  for (int i = 0; i < count; ++i) {
    if (before_entry) before_entry();
    const HierStoragePtr entry = content->GetChild("resource", i);
    const std::string name = ReadStorageString(entry, "name", "");
    // The first definition of a name wins, and a repeated one is skipped before any object is
    // created.
    if (table.GetResource(Variant(name))) continue;
    const ResourceObjectPtr resource = CreateResource(ReadStorageString(entry, "type", ""), name);
    if (!resource) continue;
    // Attributes must precede SetOwner, which may load immediately and needs the file name and the
    // load-on-demand setting.
    LoadPersistent(resource, entry);
    resource->SetGroup(group);
    resource->SetOwner(&owner);
    table.AddResource(resource);
  }
}

}  // namespace qm
