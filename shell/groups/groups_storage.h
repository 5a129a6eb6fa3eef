#pragma once

// Named storage in three levels, group > item type > item, each item a parameter set; the
// game keeps its magic items in one. Names compare with ASCII letter case ignored, and each
// collection's name is a field of its own. Adding files an entry under its own name; a
// second entry of a present name is not added. Lookups never create anything.
//
// Elements (every "name" is always written):
//   <any tag>                       the storage itself; its owner names the element
//     group      name               a group
//       item_type  name             an item type of the group
//         item       name           an item; one without "name" keeps the name it had
//           param      name, value  the item's parameters

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/param_collection.h"
#include "engine/objects/persist_collection.h"

namespace qm {

class IItemCollection : public virtual IParamCollection {
 public:
  virtual const std::string& GetName() const = 0;
  virtual void SetName(std::string_view name) = 0;
};
using ItemCollectionPtr = std::shared_ptr<IItemCollection>;

class IItemTypeCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual ItemCollectionPtr GetItem(const Variant& key) const = 0;
  virtual void AddItem(const ItemCollectionPtr& item) = 0;
  virtual const std::string& GetName() const = 0;
  virtual void SetName(std::string_view name) = 0;
};
using ItemTypeCollectionPtr = std::shared_ptr<IItemTypeCollection>;

class IGroupCollection : public virtual ICollection {
 public:
  virtual ItemTypeCollectionPtr GetItemType(const Variant& key) const = 0;
  virtual void AddItemType(const ItemTypeCollectionPtr& item_type) = 0;
  virtual const std::string& GetName() const = 0;
  virtual void SetName(std::string_view name) = 0;
};
using GroupCollectionPtr = std::shared_ptr<IGroupCollection>;

class IGroupsStorage : public virtual ICollection {
 public:
  virtual GroupCollectionPtr GetGroup(const Variant& key) const = 0;
  virtual void AddGroup(const GroupCollectionPtr& group) = 0;
  // Nil when the group, the item type or the item is missing.
  virtual ItemCollectionPtr FindItem(std::string_view group, std::string_view item_type,
                                     std::string_view item_name) const = 0;
  // Nil when the group or the item type is missing.
  virtual ItemTypeCollectionPtr FindItemType(std::string_view group,
                                             std::string_view item_type) const = 0;
  // Merges: creates the group, item type and item (named as `item` is) that are missing,
  // then sets each of the item's parameters into the stored item, so the stored item keeps
  // the parameters `item` lacks. False for a nil item.
  virtual bool AddItem(std::string_view group, std::string_view item_type,
                       const ItemCollectionPtr& item) = 0;
};
using GroupsStoragePtr = std::shared_ptr<IGroupsStorage>;

class TItemCollection : public TParamCollection, public virtual IItemCollection {
 public:
  void Initialize() override;
  const std::string& GetName() const override { return name_; }
  void SetName(std::string_view name) override { name_.assign(name); }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string name_;
};

class TItemTypeCollection : public TStaticCreationPersistItemCollection,
                            public virtual IItemTypeCollection {
 public:
  void Initialize() override;
  ItemCollectionPtr GetItem(const Variant& key) const override;
  void AddItem(const ItemCollectionPtr& item) override;
  const std::string& GetName() const override { return name_; }
  void SetName(std::string_view name) override { name_.assign(name); }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;

 private:
  std::string name_;
};

class TGroupCollection : public TStaticCreationPersistItemCollection,
                         public virtual IGroupCollection {
 public:
  void Initialize() override;
  ItemTypeCollectionPtr GetItemType(const Variant& key) const override;
  void AddItemType(const ItemTypeCollectionPtr& item_type) override;
  const std::string& GetName() const override { return name_; }
  void SetName(std::string_view name) override { name_.assign(name); }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;

 private:
  std::string name_;
};

class TGroupsStorage : public TStaticCreationPersistItemCollection, public virtual IGroupsStorage {
 public:
  void Initialize() override;
  GroupCollectionPtr GetGroup(const Variant& key) const override;
  void AddGroup(const GroupCollectionPtr& group) override;
  ItemCollectionPtr FindItem(std::string_view group, std::string_view item_type,
                             std::string_view item_name) const override;
  ItemTypeCollectionPtr FindItemType(std::string_view group,
                                     std::string_view item_type) const override;
  bool AddItem(std::string_view group, std::string_view item_type,
               const ItemCollectionPtr& item) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
