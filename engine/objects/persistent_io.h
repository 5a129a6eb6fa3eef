#pragma once

#include <memory>
#include <string_view>

#include "engine/objects/named_object.h"
#include "engine/storage/hier_storage.h"

namespace qm {

// Creating objects from storage and loading and saving them by child element. Objects are
// passed as any of their interfaces; a routine that needs IPersistent or IPersistentItem
// asks the object for it. A nil object or storage gives nil or false.

// The registered class of `type_text` ("type" or "type{params}") as a named object, named
// `name` when that is not empty; nil when unregistered or not a named object.
NamedObjectPtr CreateNamedObject(std::string_view type_text, std::string_view name);

// IPersistent::Load; false when the object is not persistent or the storage is nil.
bool LoadPersistent(const std::shared_ptr<IInterface>& object, const HierStoragePtr& storage);

// Loads from the index-th child `child_name` (the object's tag name when empty); false when
// there is no such child.
bool LoadPersistentFromChild(const std::shared_ptr<IInterface>& object,
                             const HierStoragePtr& storage, std::string_view child_name,
                             int index = 0);

// A new T loaded from the index-th child `child_name` (T's tag name when empty); nil when
// there is no such child.
template <class T>
std::shared_ptr<T> CreateAndLoadFromChild(const HierStoragePtr& storage,
                                          std::string_view child_name, int index = 0) {
  if (!storage) return nullptr;
  if (!child_name.empty() && index >= storage->GetChildCount(child_name)) return nullptr;
  std::shared_ptr<T> object = CreateObject<T>();
  return LoadPersistentFromChild(object, storage, child_name, index) ? object : nullptr;
}

// The object that the node's "type" names, named by its "name" and loaded from the node; nil
// when it cannot be created or is not persistent.
NamedObjectPtr CreateObjectFromStorage(const HierStoragePtr& storage);
// CreateObjectFromStorage of the index-th child `child_name`; nil when there is none.
NamedObjectPtr CreateObjectFromChild(const HierStoragePtr& storage, std::string_view child_name,
                                     int index = 0);

// IPersistent::Save; false when the object is not persistent or the storage is nil.
bool SavePersistent(const std::shared_ptr<IInterface>& object, const HierStoragePtr& storage);

// Saves into a new child `child_name` (the object's tag name when empty; false when that is
// empty too). A persistent item that is not stored writes nothing and answers true.
bool SavePersistentToChild(const std::shared_ptr<IInterface>& object,
                           const HierStoragePtr& storage, std::string_view child_name);

}  // namespace qm
