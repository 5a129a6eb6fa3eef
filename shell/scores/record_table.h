#pragma once

// A named score table of at most a fixed number of records, best first, and the tables.
//
// Creation pairs:
//   name              the table's name
//   record_structure  the creation string of its records ("param=Score\param=Player")
//   max_records       the most records it keeps, decimal (10 when not a number; 0 before)
// Stored as "recordtable": "name", then one "records" with one "record" per record.
//
// A record whose "Const" is "yes" is a fixed entry: it never counts as a player's own.

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/collection.h"
#include "engine/objects/persist_object.h"
#include "shell/scores/record.h"
#include "widgets/record_interfaces.h"

namespace qm {

class TRecordTable : public TPersistObject, public virtual IRecordTable {
 public:
  void Initialize() override;
  void SetCreationParam(const std::string& name, const std::string& value) override;

  RecordCollectionPtr GetRecords() const override { return records_; }
  int GetLastAddedIndex() const override { return last_added_; }
  void ResetLastAdded() override { last_added_ = -1; }
  // False for a score of 0 or less; true while the table is not full; otherwise true only
  // when the last record's "Score" (0 when not a number, false when missing) is lower.
  bool CanEnter(int score) const override;
  // Nothing for nil Params, Params without "Score", or a score that may not enter.
  RecordPtr AddRecord(const ParamCollectionPtr& params) override;
  RecordPtr AddRecordIfPlayerAbsent(const ParamCollectionPtr& params) override;
  bool AddOrUpdatePlayerRecord(const ParamCollectionPtr& params) override;
  void Clear() override;

  int GetMaxRecords() const { return max_records_; }
  // A new record of the table's structure, named by a number no record of the table has.
  std::shared_ptr<TRecord> NewRecord() const;
  // Appends the record, sorts, marks it as the last added, and drops records beyond the
  // maximum from the end.
  void InsertRecord(const RecordPtr& record);
  // Puts the records best first; true when they were out of order. Equal scores are never
  // out of order; when a reorder is needed, ties end in the order the passes meet them.
  bool SortRecords();
  // True unless a record that is not "Const" has exactly this "Player" (letter case counts).
  bool IsPlayerAbsent(const std::string& player) const;

  // What the table holds, to put it back when a damaged file's records must go again.
  struct TContents {
    std::vector<RecordPtr> records;
    int last_added = -1;
  };
  TContents GetContents() const;
  void SetContents(const TContents& contents);

 protected:
  // The name, then each record of the first "records"; no record is marked as last added.
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  RecordPtr AddChecked(const ParamCollectionPtr& params, bool only_absent_player);
  // The first record, in table order, that is this player's own.
  RecordPtr FindPlayerRecord(const std::string& player) const;

  std::string structure_;
  int max_records_ = 0;
  int last_added_ = -1;
  std::shared_ptr<TRecordCollection> records_;
};

class IRecordTableCollection : public virtual ICollection {
 public:
  virtual RecordTablePtr GetTable(const Variant& key) const = 0;
  virtual bool AddTable(const RecordTablePtr& table) = 0;
};

// Tables keyed by name (ASCII case ignored), in definition order.
class TRecordTableCollection : public TCollection, public virtual IRecordTableCollection {
 public:
  RecordTablePtr GetTable(const Variant& key) const override {
    return Items().GetItemAs<IRecordTable>(key);
  }
  // False when a table of that name is present.
  bool AddTable(const RecordTablePtr& table) override;
  std::shared_ptr<TRecordTable> GetTableAt(int index) const {
    return Items().GetItemAtAs<TRecordTable>(index);
  }
};

}  // namespace qm
