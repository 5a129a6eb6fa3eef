#pragma once

// The values kept for one level of a level-record table, and a table's records.
//
// Stored as "levelrecord": "name" = the level number in decimal, then one "params" with one
// "param" (name, value) per value. A table's records are "levelrecords".

#include <memory>
#include <string>

#include "engine/objects/param_collection.h"
#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"

namespace qm {

class ILevelRecord : public virtual INamedObject {
 public:
  // Stored as decimal text.
  virtual void SetIntParam(const std::string& name, int value) = 0;
  virtual void SetStrParam(const std::string& name, const std::string& value) = 0;
  // The value read as a decimal integer, `def` when it is not one. A missing value answers
  // `def`, and with create_if_missing is first created as its decimal text.
  virtual int GetIntParam(const std::string& name, int def, bool create_if_missing) = 0;
  virtual std::string GetStrParam(const std::string& name, const std::string& def,
                                  bool create_if_missing) = 0;
  // The name read as a decimal integer; -1 when it is not one.
  virtual int GetLevelNumber() const = 0;
  virtual ParamCollectionPtr GetParams() const = 0;
};
using LevelRecordPtr = std::shared_ptr<ILevelRecord>;

class TLevelRecord : public TPersistObject, public virtual ILevelRecord {
 public:
  void Initialize() override;

  void SetIntParam(const std::string& name, int value) override;
  void SetStrParam(const std::string& name, const std::string& value) override;
  int GetIntParam(const std::string& name, int def, bool create_if_missing) override;
  std::string GetStrParam(const std::string& name, const std::string& def,
                          bool create_if_missing) override;
  int GetLevelNumber() const override;
  ParamCollectionPtr GetParams() const override { return params_; }

 protected:
  // The name and the first "params".
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TParamCollection> params_;
};

class ILevelRecordCollection : public virtual ICollection {
 public:
  virtual LevelRecordPtr GetRecord(const Variant& key) const = 0;
  // Added under its name; false when the name is taken.
  virtual bool AddRecord(const LevelRecordPtr& record) = 0;
};

// Records keyed by name; a second record of a name read from the file is not added.
class TLevelRecordCollection : public TStaticCreationPersistItemCollection,
                               public virtual ILevelRecordCollection {
 public:
  void Initialize() override;

  LevelRecordPtr GetRecord(const Variant& key) const override {
    return Items().GetItemAs<ILevelRecord>(key);
  }
  bool AddRecord(const LevelRecordPtr& record) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
