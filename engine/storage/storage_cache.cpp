/*
 * Keeps the opened storages in one function-local collection, built at first use, in which entries
 * are found, added and dropped by file text.
 */
#include "engine/storage/storage_cache.h"

#include <mutex>

#include "engine/core/collections.h"

namespace qm {

namespace {

struct StorageCache {
  TInterfaceCollection storages;
  // Held by ClearStorageCache alone, so it orders clears among themselves and not against finding,
  // adding or dropping.
  std::mutex clearing;
};

StorageCache& Cache() {
  static StorageCache cache;
  return cache;
}

}  // namespace

HierStoragePtr FindCachedStorage(std::string_view file) {
  return Cache().storages.GetItemByNameAs<IHierStorage>(file);
}

bool AddCachedStorage(std::string_view file, const HierStoragePtr& storage) {
  return Cache().storages.Add(storage, false, -1, file);
}

void DropCachedStorage(std::string_view file) {
  auto& storages = Cache().storages;
  const int index = storages.IndexOf(file);
  if (index >= 0) storages.DeleteAt(index);
}

void ClearStorageCache() {
  auto& cache = Cache();
  std::lock_guard<std::mutex> lock(cache.clearing);
  cache.storages.Clear();
}

}  // namespace qm
