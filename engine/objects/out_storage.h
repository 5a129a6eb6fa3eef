#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/hier_storage.h"

namespace qm {

// The save step shared by persistent objects and persistent collections. `save_data` writes
// the object's data into the storage it is given: the node itself, or, with an out-storage
// descriptor, a fresh document named like the node, which then either goes whole into the
// described file or, for a template, leaves only its differing attributes in the node.
// Afterwards the node gets "template" = "yes" (for a template) and "_outstorage".
void SaveThroughOutStorage(const HierStoragePtr& storage, const std::string& descriptor,
                           bool is_template,
                           const std::function<void(const HierStoragePtr&)>& save_data);

// Writes into `node` each attribute of `data` whose text differs from what the described
// storage's root answers for that name (empty when absent), in `data`'s order. Child
// elements are not compared.
void SaveTemplateDifferences(std::string_view descriptor, const HierStoragePtr& data,
                             const HierStoragePtr& node);

}  // namespace qm
