#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "widgets/function_interfaces.h"

namespace qm {

// One cell definition, stored as "paramdef".
class TParamDef : public TPersistObject, public virtual IParamDef {
 public:
  void Initialize() override;

  int GetRow() const override { return row_; }
  void SetRow(int row) override { row_ = row; }
  int GetCol() const override { return col_; }
  void SetCol(int col) override { col_ = col; }
  bool GetStatic() const override { return static_; }
  void SetStatic(bool value) override { static_ = value; }
  int GetOutRow() const override { return out_row_; }
  void SetOutRow(int row) override { out_row_ = row; }
  int GetOutCol() const override { return out_col_; }
  void SetOutCol(int col) override { out_col_ = col; }
  const std::string& GetOutName() const override { return out_name_; }
  void SetOutName(std::string_view name) override { out_name_ = name; }
  float GetValue() const override { return value_; }
  void SetValue(float value) override { value_ = value; }

  // The link rules: a static cell or one linked by name has OutRow = OutCol = 0; a linked
  // cell with neither OutName nor an address links to the source's cell of its own name;
  // an address part still at -1 becomes 0.
  void ResolveLinkDefaults();

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  int row_ = -1;  // -1: after the last row of its column, resolved when added
  int col_ = 0;
  bool static_ = false;
  float value_ = 0.0f;
  std::string out_name_;
  int out_row_ = -1;
  int out_col_ = -1;
};

// The definitions of one space, stored as "paramdefs", keyed by name (a definition without
// a name under a generated key), with a lazily built address index.
class TParamDefCollection : public TPersistItemCollection, public virtual IParamDefCollection {
 public:
  // No data needs more, and a hostile document must not make binding cost memory without
  // bound: a definition beyond either limit is refused.
  static constexpr int kMaxAddress = 65535;   // the highest column or row
  static constexpr int kMaxCells = 1 << 20;   // cells of one space, every column's rows

  void Initialize() override;

  ParamDefPtr GetByKey(const Variant& key) const override;
  ParamDefPtr GetByIndex(int index) const override;
  ParamDefPtr FindByName(std::string_view name) const override;
  // A definition with Row -1 first gets the row after the last of its column. Refused
  // beyond kMaxAddress, or when its cell would take the space past kMaxCells.
  bool Add(const ParamDefPtr& def) override;
  ParamDefPtr FindAt(int col, int row) const override;
  int GetColCount() const override;
  int GetRowCount(int col) const override;

  void Delete(const Variant& key) override;
  void Clear() override;

 protected:
  // An element whose address is taken loads into the definition there (a second element
  // at an address changes the first one's fields); otherwise a new definition is loaded
  // and added.
  void LoadItem(const HierStoragePtr& item_storage) override;

 private:
  struct AddressIndex {
    std::vector<int> row_counts;                  // per column
    std::vector<std::vector<ParamDefPtr>> table;  // [col][row]; nil where no definition is
  };
  // The row count of every column, from the definitions within the limits, in order, as
  // long as they keep to the cell budget; `cells` is their sum.
  std::vector<int> RowCounts(int& cells) const;
  const AddressIndex& Index() const;

  mutable std::optional<AddressIndex> index_;
};

}  // namespace qm
