#pragma once

#include <string>

#include "engine/objects/named_object.h"
#include "engine/storage/hier_storage.h"

namespace qm {

// A named object that loads and saves itself from and to a storage node. Reserved
// attributes of its node: "name", "type" (its registered type string), "_outstorage" (a
// storage descriptor) and "template" ("yes"/"no").
//
// A node with "_outstorage" is saved through the described storage file: the object's data
// go into that file, or, with "template" = "yes", only the attributes that differ from the
// file go into the node. Loading needs nothing of this: the node handed to Load already
// answers what it lacks from its out-storage.
class TPersistObject : public TNamedObject, public virtual IPersistentItem {
 public:
  // Sets the type string to the class's registered one. Subclasses set their tag name in
  // their own Initialize, after calling this one.
  void Initialize() override;

  // Reads "_outstorage" and "template", then LoadData. Nothing for a nil storage.
  void Load(const HierStoragePtr& storage) override;
  // SaveData into the node or its out-storage, then "template" (only "yes" is written) and
  // "_outstorage". Nothing for a nil storage; a described file that cannot be written raises.
  void Save(const HierStoragePtr& storage) override;
  std::string GetTagName() override { return tag_name_; }

  // SaveData straight into the node, without the out-storage; false for a nil storage.
  bool SaveContents(const HierStoragePtr& storage) override;
  bool GetStored() override { return stored_; }
  void SetStored(bool stored) override { stored_ = stored; }
  // Releases what loading built; the base holds nothing of that kind.
  void ClearContents() override {}

  // Also copies the out-storage descriptor, the template and stored flags, the tag name and
  // the type string.
  void AssignTo(TNamedObject& dest) const override;

 protected:
  // The base reads "name" (keeping the present name when the node has none).
  virtual void LoadData(const HierStoragePtr& storage);
  // The base writes "name" and "type" when they are not empty.
  virtual void SaveData(const HierStoragePtr& storage);

  void SetTagName(std::string tag_name) { tag_name_ = std::move(tag_name); }

 private:
  std::string out_storage_;
  bool template_ = false;
  bool stored_ = true;
  std::string tag_name_;
  std::string type_name_;
};

}  // namespace qm
