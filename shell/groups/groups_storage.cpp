/*
 * Keeps named collections inside one another and carries them to and from nested storage elements.
 * Each Initialize sets a level's own tag, the tag of its entries and, above the item level, the
 * class made for them. Loaded entries arrive in AddLoadedItem, which casts them to the level's
 * interface and files them under their names. FindItem and FindItemType walk down from the group
 * and stop at the first missing level, while AddItem creates what is missing on the way and then
 * merges parameters.
 */
#include "shell/groups/groups_storage.h"

#include "engine/objects/storage_values.h"

namespace qm {

namespace {
// The tags form a chain: the entry tag of one level is the own tag of the next, so a changed tag
// alters both, and files written with the old one no longer match.
constexpr char kGroupTag[] = "group";
constexpr char kItemTypeTag[] = "item_type";
constexpr char kItemTag[] = "item";
constexpr char kParamTag[] = "param";
}  // namespace

// ---- item

void TItemCollection::Initialize() {
  TParamCollection::Initialize();
  SetTagNames(kItemTag, kParamTag);
}

void TItemCollection::LoadData(const HierStoragePtr& storage) {
  // The present name is the fallback, so a name set before loading survives an element without
  // one.
  name_ = ReadStorageString(storage, "name", name_);
  TParamCollection::LoadData(storage);
}

void TItemCollection::SaveData(const HierStoragePtr& storage) {
  WriteStorageString(storage, "name", name_);
  TParamCollection::SaveData(storage);
}

// ---- item type

void TItemTypeCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames(kItemTypeTag, kItemTag);
  SetItemClass<TItemCollection>();
}

ItemCollectionPtr TItemTypeCollection::GetItem(const Variant& key) const {
  return Items().GetItemAs<IItemCollection>(key);
}

void TItemTypeCollection::AddItem(const ItemCollectionPtr& item) {
  // The entry is filed under the name it has at this moment. A later SetName changes only the
  // entry's own field, not the name it is filed under.
  if (item) Items().Add(item, false, -1, item->GetName());
}

void TItemTypeCollection::LoadData(const HierStoragePtr& storage) {
  // The fallback is empty, so loading an element without a name clears the old one, unlike in
  // TItemCollection.
  name_ = ReadStorageString(storage, "name", "");
  TStaticCreationPersistItemCollection::LoadData(storage);
}

void TItemTypeCollection::SaveData(const HierStoragePtr& storage) {
  WriteStorageString(storage, "name", name_);
  TStaticCreationPersistItemCollection::SaveData(storage);
}

void TItemTypeCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // The name used for filing comes from LoadData, so the item has to be loaded before it gets
  // here. An object of another kind casts to nil, which AddItem ignores.
  AddItem(std::dynamic_pointer_cast<IItemCollection>(item));
}

// ---- group

void TGroupCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames(kGroupTag, kItemTypeTag);
  SetItemClass<TItemTypeCollection>();
}

ItemTypeCollectionPtr TGroupCollection::GetItemType(const Variant& key) const {
  return Items().GetItemAs<IItemTypeCollection>(key);
}

void TGroupCollection::AddItemType(const ItemTypeCollectionPtr& item_type) {
  // As with items, the name must be set before this call, since it becomes the lookup name.
  if (item_type) Items().Add(item_type, false, -1, item_type->GetName());
}

void TGroupCollection::LoadData(const HierStoragePtr& storage) {
  name_ = ReadStorageString(storage, "name", "");
  TStaticCreationPersistItemCollection::LoadData(storage);
}

void TGroupCollection::SaveData(const HierStoragePtr& storage) {
  WriteStorageString(storage, "name", name_);
  TStaticCreationPersistItemCollection::SaveData(storage);
}

void TGroupCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  AddItemType(std::dynamic_pointer_cast<IItemTypeCollection>(item));
}

// ---- storage

void TGroupsStorage::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("", kGroupTag);
  SetItemClass<TGroupCollection>();
}

GroupCollectionPtr TGroupsStorage::GetGroup(const Variant& key) const {
  return Items().GetItemAs<IGroupCollection>(key);
}

void TGroupsStorage::AddGroup(const GroupCollectionPtr& group) {
  if (group) Items().Add(group, false, -1, group->GetName());
}

void TGroupsStorage::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  AddGroup(std::dynamic_pointer_cast<IGroupCollection>(item));
}

ItemTypeCollectionPtr TGroupsStorage::FindItemType(std::string_view group,
                                                   std::string_view item_type) const {
  const auto found = Items().GetItemByNameAs<IGroupCollection>(group);
  // The key is text, so it is looked up as a name even when it consists of digits.
  return found ? found->GetItemType(Variant(item_type)) : nullptr;
}

ItemCollectionPtr TGroupsStorage::FindItem(std::string_view group, std::string_view item_type,
                                           std::string_view item_name) const {
  const ItemTypeCollectionPtr found = FindItemType(group, item_type);
  return found ? found->GetItem(Variant(item_name)) : nullptr;
}

bool TGroupsStorage::AddItem(std::string_view group, std::string_view item_type,
                             const ItemCollectionPtr& item) {
  if (!item) return false;
  GroupCollectionPtr target_group = GetGroup(Variant(group));
  if (!target_group) {
    target_group = CreateObject<TGroupCollection>();
    // The name has to be set before AddGroup, which files the group under GetName(). The item type
    // and the item below follow the same order.
    target_group->SetName(group);
    AddGroup(target_group);
  }
  ItemTypeCollectionPtr target_type = target_group->GetItemType(Variant(item_type));
  if (!target_type) {
    target_type = CreateObject<TItemTypeCollection>();
    target_type->SetName(item_type);
    target_group->AddItemType(target_type);
  }
  ItemCollectionPtr target_item = target_type->GetItem(Variant(item->GetName()));
  if (!target_item) {
    // A new item is filed instead of the caller's, so parameters set later on the caller's item do
    // not reach the stored one.
    target_item = CreateObject<TItemCollection>();
    target_item->SetName(item->GetName());
    target_type->AddItem(target_item);
  }
  // The caller may pass the stored item itself, for instance one got from FindItem. Merging it
  // would only write the set into itself while walking it.
  if (target_item == item) return true;
  for (int i = 0; i < item->GetCount(); ++i) {
    // Equal names are overwritten and the rest stay: a stored power=1, speed=2 merged with
    // speed=5, range=3 gives power=1, speed=5, range=3.
    if (const ParamPtr param = item->GetParam(i)) target_item->SetParam(param->GetName(), param->GetValue());
  }
  return true;
}

}  // namespace qm
