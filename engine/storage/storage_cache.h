#pragma once

#include <string_view>

#include "engine/storage/hier_storage.h"

namespace qm {

// The process-wide cache of storages opened from descriptors, keyed by the descriptor's
// "file" text (ASCII letter case ignored). One thread uses it; clearing takes its lock.
HierStoragePtr FindCachedStorage(std::string_view file);
// Refused (false) when the file has an entry already.
bool AddCachedStorage(std::string_view file, const HierStoragePtr& storage);
// Nothing when the file has no entry.
void DropCachedStorage(std::string_view file);
void ClearStorageCache();

}  // namespace qm
