#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/objects/collection.h"
#include "engine/storage/hier_storage.h"

namespace qm {

// A collection that loads and saves itself from and to a storage node: one child element
// (named by the item tag) per item, in collection order. The node's "_outstorage" and
// "template" act as for a persistent object.
class TPersistCollection : public TCollection, public virtual IPersistentItem {
 public:
  // Reads "_outstorage" and "template", then LoadData. Nothing for a nil storage.
  void Load(const HierStoragePtr& storage) override;
  // SaveData into the node or its out-storage, then "template" and "_outstorage".
  void Save(const HierStoragePtr& storage) override;
  std::string GetTagName() override { return tag_name_; }

  bool SaveContents(const HierStoragePtr& storage) override;
  bool GetStored() override { return stored_; }
  void SetStored(bool stored) override { stored_ = stored; }
  void ClearContents() override { Clear(); }


 protected:
  // One child element of the item tag; the base loads nothing.
  virtual void LoadItem(const HierStoragePtr& item_storage);
  // Saves `item` into its freshly added element; false (the element is removed again) when
  // the item is not saved. The base saves nothing.
  virtual bool SaveItem(const std::shared_ptr<IInterface>& item, const HierStoragePtr& item_storage);
  // LoadItem for each child element of the item tag, in document order.
  virtual void LoadData(const HierStoragePtr& storage);
  virtual void SaveData(const HierStoragePtr& storage);

  // Subclasses name their tags in Initialize.
  void SetTagNames(std::string tag_name, std::string item_tag_name);

 private:
  std::string out_storage_;
  bool template_ = false;
  bool stored_ = true;
  std::string tag_name_;
  std::string item_tag_name_;
};

// A persistent collection that builds one object per child element and saves the items that
// are persistent.
class TPersistItemCollection : public TPersistCollection {
 protected:
  // The new item for an element; the base makes none.
  virtual std::shared_ptr<IInterface> CreateItem(const HierStoragePtr& item_storage);
  // Takes a created and loaded item in; each concrete collection adds it under its key.
  virtual void AddLoadedItem(const std::shared_ptr<IInterface>& item);

  // CreateItem, Load when the item is persistent, AddLoadedItem.
  void LoadItem(const HierStoragePtr& item_storage) override;
  // Saves items that are persistent and, when they are persistent items, stored.
  bool SaveItem(const std::shared_ptr<IInterface>& item, const HierStoragePtr& item_storage) override;
};

// Items of one class, made with no creation parameters.
class TStaticCreationPersistItemCollection : public TPersistItemCollection {
 public:
  template <class T>
  void SetItemClass() {
    create_item_ = [] { return std::shared_ptr<IInterface>(CreateObject<T>()); };
  }

 protected:
  // An instance of the item class; nil when none is set.
  std::shared_ptr<IInterface> CreateItem(const HierStoragePtr& item_storage) override;

 private:
  std::function<std::shared_ptr<IInterface>()> create_item_;
};

// Items of the registered class that each element's "type" names, named by its "name".
class TTypedCreationPersistItemCollection : public TPersistItemCollection {
 protected:
  std::shared_ptr<IInterface> CreateItem(const HierStoragePtr& item_storage) override;
};

}  // namespace qm
