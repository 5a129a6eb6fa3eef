/*
 * Moves a collection to and from a storage node, one child element per item. Load walks the
 * elements and hands each to LoadItem; Save walks the items and hands each to SaveItem with a new
 * element. The item classes below split loading into creating, loading and adding, so a subclass
 * can replace just one of these steps.
 */
#include "engine/objects/persist_collection.h"

#include "engine/objects/out_storage.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"

namespace qm {

void TPersistCollection::Load(const HierStoragePtr& storage) {
  if (!storage) return;
  // Both marks are kept for the next Save; a node without them resets them to empty and false.
  out_storage_ = ReadStorageString(storage, "_outstorage", "");
  template_ = ReadStorageBool(storage, "template", false);
  LoadData(storage);
}

void TPersistCollection::Save(const HierStoragePtr& storage) {
  SaveThroughOutStorage(storage, out_storage_, template_,
                        [this](const HierStoragePtr& target) { SaveData(target); });
}

bool TPersistCollection::SaveContents(const HierStoragePtr& storage) {
  if (!storage) return false;
  SaveData(storage);
  return true;
}

void TPersistCollection::LoadItem(const HierStoragePtr&) {}

bool TPersistCollection::SaveItem(const std::shared_ptr<IInterface>&, const HierStoragePtr&) {
  return false;
}

void TPersistCollection::LoadData(const HierStoragePtr& storage) {
  // The item tag drives both loading and saving, so SetTagNames must have run before either.
  const int count = storage->GetChildCount(item_tag_name_);
  for (int i = 0; i < count; ++i) {
    if (HierStoragePtr item_storage = storage->GetChild(item_tag_name_, i)) LoadItem(item_storage);
  }
}

void TPersistCollection::SaveData(const HierStoragePtr& storage) {
  const TInterfaceCollection& items = Items();
  for (int i = 0; i < items.GetCount(); ++i) {
    const HierStoragePtr item_storage = storage->AddChild(item_tag_name_);
    if (!item_storage) continue;
    // The element has to exist before the item can write into it, so a refused item's element is
    // taken out again: three items with the middle one refused leave two elements.
    if (!SaveItem(items.GetItemAt(i), item_storage)) storage->RemoveChild(item_storage);
  }
}

void TPersistCollection::SetTagNames(std::string tag_name, std::string item_tag_name) {
  tag_name_ = std::move(tag_name);
  item_tag_name_ = std::move(item_tag_name);
}

std::shared_ptr<IInterface> TPersistItemCollection::CreateItem(const HierStoragePtr&) {
  return nullptr;
}

void TPersistItemCollection::AddLoadedItem(const std::shared_ptr<IInterface>&) {}

void TPersistItemCollection::LoadItem(const HierStoragePtr& item_storage) {
  const std::shared_ptr<IInterface> item = CreateItem(item_storage);
  if (!item) return;
  // Loading comes before adding, so AddLoadedItem sees the item with its stored data. An item that
  // isn't persistent is added unloaded.
  if (auto persistent = std::dynamic_pointer_cast<IPersistent>(item)) persistent->Load(item_storage);
  AddLoadedItem(item);
}

bool TPersistItemCollection::SaveItem(const std::shared_ptr<IInterface>& item,
                                      const HierStoragePtr& item_storage) {
  const auto persistent = std::dynamic_pointer_cast<IPersistent>(item);
  if (!persistent) return false;
  // An item that is persistent but has no stored flag is always saved.
  if (auto persistent_item = std::dynamic_pointer_cast<IPersistentItem>(item);
      persistent_item && !persistent_item->GetStored()) {
    return false;
  }
  persistent->Save(item_storage);
  return true;
}

std::shared_ptr<IInterface> TStaticCreationPersistItemCollection::CreateItem(const HierStoragePtr&) {
  // With no item class set, LoadItem skips each element and adds nothing.
  return create_item_ ? create_item_() : nullptr;
}

std::shared_ptr<IInterface> TTypedCreationPersistItemCollection::CreateItem(
    const HierStoragePtr& item_storage) {
  // An element whose type can't be created gives nil, and LoadItem passes over it.
  return CreateNamedObject(ReadStorageString(item_storage, "type", ""),
                           ReadStorageString(item_storage, "name", ""));
}

}  // namespace qm
