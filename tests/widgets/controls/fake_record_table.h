/*
 * Gives widget tests a score table held in memory: a table owns one record collection, the
 * collection holds the records, and each record wraps a parameter collection of named values.
 * Tests fill it through the table's own Add, and the widget then reads it through the record
 * interfaces. Interface calls that would add, move or delete a single record change nothing.
 */
#pragma once

// A score table held in memory, as the grid reads one: records of named values in order.

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/named_object.h"
#include "engine/objects/param_collection.h"
#include "widgets/record_interfaces.h"

namespace qm::testing {

class TFakeRecord : public TNamedObject, public virtual IRecord {
 public:
  TFakeRecord() : params_(CreateObject<TParamCollection>()) {}
  ParamCollectionPtr GetParams() const override { return params_; }
  // A missing score and one that TryInt cannot convert both come out as -1, so callers cannot tell
  // them apart.
  int GetScore() const override { return static_cast<int>(params_->GetParamValue("Score", -1).TryInt().value_or(-1)); }

 private:
  ParamCollectionPtr params_;
};

class TFakeRecordCollection : public TAbstractObject, public virtual IRecordCollection {
 public:
  std::vector<std::shared_ptr<TFakeRecord>> records;

  int GetCount() const override { return static_cast<int>(records.size()); }
  void Delete(const Variant&) override {}
  int IndexOf(std::string_view) const override { return -1; }
  bool Contains(std::string_view) const override { return false; }
  void Clear() override { records.clear(); }
  RecordPtr GetRecord(const Variant& key) const override {
    const auto index = key.TryInt();
    // With four records the keys 0 to 3 find one, while -1, 4 or a key that is no integer gives
    // null. The negative check must come before the cast, which would turn -1 into a huge index.
    if (!index || *index < 0 || *index >= GetCount()) return nullptr;
    return records[static_cast<std::size_t>(*index)];
  }
  bool AddRecord(const RecordPtr&) override { return false; }
  bool MoveRecord(const RecordPtr&, const Variant&) override { return false; }
};

class TFakeRecordTable : public TNamedObject, public virtual IRecordTable {
 public:
  // A record with these (name, value) pairs at the end.
  void Add(const std::vector<std::pair<std::string, Variant>>& values) {
    auto record = std::make_shared<TFakeRecord>();
    for (const auto& [name, value] : values) record->GetParams()->SetParam(name, value);
    records_->records.push_back(record);
  }
  // Tests write this directly, as Add leaves it alone; -1 means that no record counts as the last
  // added.
  int last_added = -1;

  RecordCollectionPtr GetRecords() const override { return records_; }
  int GetLastAddedIndex() const override { return last_added; }
  void ResetLastAdded() override { last_added = -1; }
  bool CanEnter(int) const override { return false; }
  RecordPtr AddRecord(const ParamCollectionPtr&) override { return nullptr; }
  RecordPtr AddRecordIfPlayerAbsent(const ParamCollectionPtr&) override { return nullptr; }
  bool AddOrUpdatePlayerRecord(const ParamCollectionPtr&) override { return false; }
  void Clear() override { records_->records.clear(); }

 private:
  // GetRecords hands out this same object, so records added later also show in a collection
  // fetched earlier.
  std::shared_ptr<TFakeRecordCollection> records_ = std::make_shared<TFakeRecordCollection>();
};

}  // namespace qm::testing
