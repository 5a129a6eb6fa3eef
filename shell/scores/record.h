#pragma once

// A record of a score table and the records of one table.
//
// Stored as "record":
//   name    text  "Record" and the record's number
//   params  one "param" per value, in structure order: attribute "name", the value as
//           element text (language keys in it are expanded on reading)

#include <memory>
#include <string>

#include "engine/objects/collection.h"
#include "engine/objects/param_collection.h"
#include "engine/objects/persist_object.h"
#include "widgets/record_interfaces.h"

namespace qm {

// Raises the process-wide record counter by one, safely from any thread, and answers it: the
// first record made in a run is number 1.
int NextRecordNumber();
// "Record" followed by the number in decimal.
std::string RecordName(int number);

// Made with its table's structure string: each "param" pair names one value, created empty.
// Nothing adds other values later. A new record is named by NextRecordNumber.
class TRecord : public TPersistObject, public virtual IRecord {
 public:
  void Initialize() override;
  void SetCreationParam(const std::string& name, const std::string& value) override;

  ParamCollectionPtr GetParams() const override { return params_; }
  int GetScore() const override;

 protected:
  // The name, then from the first "params" the values that the structure names.
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TParamCollection> params_;
};

class TRecordCollection : public TCollection, public virtual IRecordCollection {
 public:
  RecordPtr GetRecord(const Variant& key) const override { return Items().GetItemAs<IRecord>(key); }
  bool AddRecord(const RecordPtr& record) override;
  bool MoveRecord(const RecordPtr& record, const Variant& index) override;
};

}  // namespace qm
