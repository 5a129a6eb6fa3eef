#pragma once

#include <functional>
#include <string_view>

#include "engine/resource/resource_collection.h"
#include "engine/resource/resource_owner.h"
#include "engine/storage/hier_storage.h"

namespace qm {

// Loads a resource-definition document: for each "resource" element of the first "content"
// child of `storage`, in order, `before_entry` runs (the engine steps its frame loop there),
// an entry whose "name" the table holds already or whose "type" is not a registered resource
// is skipped, and any other becomes a resource that loads its attributes from the element,
// is tagged with `group`, is given `owner` (it loads then unless it loads on demand) and is
// only then added to `table`. Nothing happens for a nil storage or one without "content".
void LoadResourceDefinitions(const HierStoragePtr& storage, std::string_view group,
                             IResourceCollection& table, IResourceOwner& owner,
                             const std::function<void()>& before_entry = {});

}  // namespace qm
