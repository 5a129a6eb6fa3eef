/*
 * Creates objects from stored type text and loads or saves them through IPersistent, which each
 * routine asks of the object by a dynamic cast. Creation from a child runs in a chain: check the
 * index, take the child, create and name the object, then load it. A failure at any step comes
 * back as nil or false.
 */
#include "engine/objects/persistent_io.h"

#include <string>

#include "engine/objects/storage_values.h"

namespace qm {

NamedObjectPtr CreateNamedObject(std::string_view type_text, std::string_view name) {
  auto object = std::dynamic_pointer_cast<INamedObject>(CreateRegisteredObject(type_text));
  // With an empty name the object keeps the one it was created with.
  if (object && !name.empty()) object->SetName(name);
  return object;
}

bool LoadPersistent(const std::shared_ptr<IInterface>& object, const HierStoragePtr& storage) {
  const auto persistent = std::dynamic_pointer_cast<IPersistent>(object);
  if (!persistent || !storage) return false;
  persistent->Load(storage);
  // True means that Load was called, not that the node held any data.
  return true;
}

bool LoadPersistentFromChild(const std::shared_ptr<IInterface>& object,
                             const HierStoragePtr& storage, std::string_view child_name,
                             int index) {
  const auto persistent = std::dynamic_pointer_cast<IPersistent>(object);
  if (!persistent || !storage || index < 0) return false;
  const std::string name = child_name.empty() ? persistent->GetTagName() : std::string(child_name);
  // With two matching children, indexes 0 and 1 pass and 2 gives false.
  if (index >= storage->GetChildCount(name)) return false;
  const HierStoragePtr child = storage->GetChild(name, index);
  if (!child) return false;
  persistent->Load(child);
  return true;
}

NamedObjectPtr CreateObjectFromStorage(const HierStoragePtr& storage) {
  if (!storage) return nullptr;
  NamedObjectPtr object = CreateNamedObject(ReadStorageString(storage, "type", ""),
                                            ReadStorageString(storage, "name", ""));
  // A failed creation needs no check of its own: the cast of a nil object is nil too, so
  // LoadPersistent answers false.
  return LoadPersistent(object, storage) ? object : nullptr;
}

NamedObjectPtr CreateObjectFromChild(const HierStoragePtr& storage, std::string_view child_name,
                                     int index) {
  if (!storage || index < 0 || index >= storage->GetChildCount(child_name)) return nullptr;
  return CreateObjectFromStorage(storage->GetChild(child_name, index));
}

bool SavePersistent(const std::shared_ptr<IInterface>& object, const HierStoragePtr& storage) {
  const auto persistent = std::dynamic_pointer_cast<IPersistent>(object);
  if (!persistent || !storage) return false;
  persistent->Save(storage);
  return true;
}

bool SavePersistentToChild(const std::shared_ptr<IInterface>& object,
                           const HierStoragePtr& storage, std::string_view child_name) {
  const auto persistent = std::dynamic_pointer_cast<IPersistent>(object);
  if (!persistent || !storage) return false;
  const std::string name = child_name.empty() ? persistent->GetTagName() : std::string(child_name);
  if (name.empty()) return false;
  // This test precedes AddChild, so an item that isn't stored leaves no empty element behind. It
  // follows the name test, so a missing name gives false even for such an item.
  if (auto item = std::dynamic_pointer_cast<IPersistentItem>(object); item && !item->GetStored()) {
    return true;
  }
  const HierStoragePtr child = storage->AddChild(name);
  if (!child) return false;
  persistent->Save(child);
  return true;
}

}  // namespace qm
