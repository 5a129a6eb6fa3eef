#pragma once

// One picture row of a level definition, and the rows of a picture top row first.

#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"

namespace qm {

// What one character of a row stands for. Codes are texts: "1" to "9", "10" to "15" for
// "a" to "f" in either case, and any other character but "0" is a full cell whose code is
// that character itself.
struct TLevelCell {
  bool full = false;
  std::string color_code;  // empty for an empty cell

  bool operator==(const TLevelCell&) const = default;
};
TLevelCell DecodeLevelCell(char cell);

class ILevelDefRow : public virtual INamedObject {
 public:
  // One byte per picture column, left to right.
  virtual const std::string& GetCells() const = 0;
};
using LevelDefRowPtr = std::shared_ptr<ILevelDefRow>;

// Element "row":
//   name   string  ""  the row's key in its picture
//   cells  text    ""  one character per column; language keys are expanded, then every
//                      character narrowed to one byte ("?" where the code page has none)
class TLevelDefRow : public TPersistObject, public virtual ILevelDefRow {
 public:
  void Initialize() override;
  const std::string& GetCells() const override { return cells_; }
  void SetCells(std::string cells) { cells_ = std::move(cells); }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string cells_;
};

class ILevelDefRowCollection : public virtual ICollection {
 public:
  // An integer key is an index (0 is the top row), a string key a name; nil when absent.
  virtual LevelDefRowPtr GetRow(const Variant& key) const = 0;
  // Filed under the row's name; a row of a present name is not added.
  virtual void AddRow(const LevelDefRowPtr& row) = 0;
};
using LevelDefRowCollectionPtr = std::shared_ptr<ILevelDefRowCollection>;

// Element "rows" with one "row" child per picture row, top row first.
class TLevelDefRowCollection : public TStaticCreationPersistItemCollection,
                               public virtual ILevelDefRowCollection {
 public:
  void Initialize() override;
  LevelDefRowPtr GetRow(const Variant& key) const override;
  void AddRow(const LevelDefRowPtr& row) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
