#pragma once

// Score tables as the high-score grid reads them; the game shell implements them.

#include <memory>

#include "engine/core/variant.h"
#include "engine/objects/collection.h"
#include "engine/objects/named_object.h"
#include "engine/objects/param_collection.h"

namespace qm {

class IRecord;
class IRecordCollection;
class IRecordTable;
using RecordPtr = std::shared_ptr<IRecord>;
using RecordCollectionPtr = std::shared_ptr<IRecordCollection>;
using RecordTablePtr = std::shared_ptr<IRecordTable>;

// One entry of a table: the values its table's structure names ("Score", "Player", ...).
class IRecord : public virtual INamedObject {
 public:
  // The record's own values, not a copy.
  virtual ParamCollectionPtr GetParams() const = 0;
  // The value "Score" as a decimal integer; -1 when it is missing or not a number.
  virtual int GetScore() const = 0;
};

// The records of a table, best first, keyed by name (ASCII case ignored).
class IRecordCollection : public virtual ICollection {
 public:
  // An integer key is a position, a string key a name; nil when there is none.
  virtual RecordPtr GetRecord(const Variant& key) const = 0;
  // Appends the record under its name; false (nothing added) when the name is taken.
  virtual bool AddRecord(const RecordPtr& record) = 0;
  // Takes the record out and puts it back at `index` (a position, -1 for the end, or the
  // name of the record whose place it takes); false when that cannot be done.
  virtual bool MoveRecord(const RecordPtr& record, const Variant& index) = 0;
};

// A named table of at most a fixed number of records.
class IRecordTable : public virtual INamedObject {
 public:
  virtual RecordCollectionPtr GetRecords() const = 0;
  // The position of the record added last, -1 for none.
  virtual int GetLastAddedIndex() const = 0;
  virtual void ResetLastAdded() = 0;
  // Whether a record of this score would enter the table.
  virtual bool CanEnter(int score) const = 0;
  // The record made from Params' values; nil when nothing entered.
  virtual RecordPtr AddRecord(const ParamCollectionPtr& params) = 0;
  // As AddRecord, only for a "Player" who has no record of their own in the table yet.
  virtual RecordPtr AddRecordIfPlayerAbsent(const ParamCollectionPtr& params) = 0;
  // Updates the "Player"'s own record with Params' values, or adds one. False when the score
  // may not enter; after an update, true only when the table had to be reordered.
  virtual bool AddOrUpdatePlayerRecord(const ParamCollectionPtr& params) = 0;
  virtual void Clear() = 0;
};

}  // namespace qm
