/*
 * Holds one cell definition's loading, saving and link defaults, and the collection that places
 * definitions in a column and row space. Lookups by address go through an index of row counts and
 * cells that Index() builds when first needed; Add, Delete and Clear drop it, so a reference from
 * Index() must not be kept across them. Loading runs through LoadItem, which merges an element
 * into the definition at its address or adds a new one. Cell limits are checked on adding and
 * again when rows are counted, because a definition's fields can change while it is in the
 * collection.
 */
#include "scripting/params/param_def.h"

#include <algorithm>

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"

namespace qm {

void TParamDef::Initialize() {
  TPersistObject::Initialize();
  SetTagName("paramdef");
}

void TParamDef::ResolveLinkDefaults() {
  if (static_ || !out_name_.empty()) {
    out_row_ = 0;
    out_col_ = 0;
    return;
  }
  // This test needs both parts still at -1, so it comes before the two lines that turn -1 into 0.
  // With only outcol = 2 given, the link becomes column 2, row 0 and the name stays empty; with
  // neither given, the cell's own name becomes the link.
  if (out_row_ == -1 && out_col_ == -1) out_name_ = GetName();
  if (out_row_ == -1) out_row_ = 0;
  if (out_col_ == -1) out_col_ = 0;
}

void TParamDef::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  row_ = ReadStorageInt(storage, "row", -1);
  col_ = ReadStorageInt(storage, "col", 0);
  static_ = ReadStorageBool(storage, "static", false);
  // A value stored with a linked cell is ignored, since such a cell takes its number from the
  // source.
  value_ = static_ ? static_cast<float>(ReadStorageFloat(storage, "value", 0.0)) : 0.0f;
  out_name_ = ReadStorageString(storage, "outname", "");
  // Loading can run over a definition that already has a link, as LoadItem does, so the old
  // address is dropped before the defaults are worked out.
  out_row_ = -1;
  out_col_ = -1;
  if (!static_ && out_name_.empty()) {
    out_row_ = ReadStorageInt(storage, "outrow", -1);
    out_col_ = ReadStorageInt(storage, "outcol", -1);
  }
  ResolveLinkDefaults();
}

void TParamDef::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  WriteStorageInt(storage, "col", col_);
  WriteStorageInt(storage, "row", row_);
  WriteStorageBool(storage, "static", static_);
  WriteStorageFloat(storage, "value", value_, static_);
  WriteStorageString(storage, "outname", out_name_, !out_name_.empty());
  // The same condition decides in LoadData whether the address is read. A cell that fell back to
  // its own name has a filled out_name_ by now and counts as linked by name.
  const bool linked_by_address = !static_ && out_name_.empty();
  WriteStorageInt(storage, "outrow", out_row_, linked_by_address);
  WriteStorageInt(storage, "outcol", out_col_, linked_by_address);
}

void TParamDefCollection::Initialize() {
  TPersistItemCollection::Initialize();
  SetTagNames("paramdefs", "paramdef");
}

ParamDefPtr TParamDefCollection::GetByKey(const Variant& key) const {
  return Items().GetItemAs<IParamDef>(key);
}

ParamDefPtr TParamDefCollection::GetByIndex(int index) const {
  return Items().GetItemAtAs<IParamDef>(index);
}

ParamDefPtr TParamDefCollection::FindByName(std::string_view name) const {
  return Items().GetItemByNameAs<IParamDef>(name);
}

namespace {

// The cells that a definition at (col, row) adds to a space of these row counts.
int AddedCells(const std::vector<int>& row_counts, int col, int row) {
  // The column must not be negative, or the cast gives a huge index. A column past the end counts
  // as having 0 rows. With row counts {3}, a definition at column 0, row 5 adds 6 - 3 = 3 cells,
  // one at row 1 adds none, and one at column 2, row 0 adds 1.
  const auto at = static_cast<std::size_t>(col);
  const int rows = at < row_counts.size() ? row_counts[at] : 0;
  return std::max(0, row + 1 - rows);
}

bool WithinLimits(int col, int row) {
  // Checks the upper ends alone; the callers deal with negative addresses themselves.
  return col <= TParamDefCollection::kMaxAddress && row <= TParamDefCollection::kMaxAddress;
}

}  // namespace

bool TParamDefCollection::Add(const ParamDefPtr& def) {
  if (!def) return false;
  // Must come before the limit checks, which need the real row. A column with rows 0 to 2 gives
  // row 3 here, an empty one row 0.
  if (def->GetRow() == -1) def->SetRow(GetRowCount(def->GetCol()));
  const int col = def->GetCol();
  const int row = def->GetRow();
  if (!WithinLimits(col, row)) return false;
  // A negative address takes no cell in the index, so it has no budget to check.
  if (col >= 0 && row >= 0) {
    int cells = 0;
    const std::vector<int> row_counts = RowCounts(cells);
    // The limit check above keeps row + 1 from overflowing, and RowCounts never returns more than
    // kMaxCells, so the right side is not negative.
    if (AddedCells(row_counts, col, row) > kMaxCells - cells) return false;
  }
  // Dropped after the last refusal, so a refused definition leaves the index in place.
  index_.reset();
  const std::string& name = def->GetName();
  return Items().Add(def, name.empty(), -1, name);
}

// Definitions at (col, row) (0, 2), (1, 0) and (0, 1) add 3, 1 and 0 cells, giving row counts {3,
// 1} and a sum of 4. The result depends on the order of the items once the budget runs short.
std::vector<int> TParamDefCollection::RowCounts(int& cells) const {
  std::vector<int> row_counts;
  cells = 0;
  for (int i = 0; i < Items().GetCount(); ++i) {
    const ParamDefPtr def = Items().GetItemAtAs<IParamDef>(i);
    if (!def || def->GetCol() < 0 || def->GetRow() < 0) continue;
    const int col = def->GetCol();
    const int row = def->GetRow();
    // Added ones keep to both limits; this holds for fields changed afterwards too.
    const int added = WithinLimits(col, row) ? AddedCells(row_counts, col, row) : kMaxCells + 1;
    // Skips this definition instead of stopping, because a later one may need fewer cells and
    // still fit.
    if (added > kMaxCells - cells) continue;
    if (row_counts.size() <= static_cast<std::size_t>(col)) row_counts.resize(static_cast<std::size_t>(col) + 1, 0);
    row_counts[static_cast<std::size_t>(col)] += added;
    cells += added;
  }
  return row_counts;
}

const TParamDefCollection::AddressIndex& TParamDefCollection::Index() const {
  if (index_) return *index_;
  AddressIndex index;
  int cells = 0;
  index.row_counts = RowCounts(cells);
  std::vector<ParamDefPtr> defs;
  for (int i = 0; i < Items().GetCount(); ++i) {
    ParamDefPtr def = Items().GetItemAtAs<IParamDef>(i);
    if (!def || def->GetCol() < 0 || def->GetRow() < 0) continue;
    const auto col = static_cast<std::size_t>(def->GetCol());
    // Leaves out definitions that RowCounts passed over and that lie outside the counted rows;
    // without this the table would be written out of bounds below.
    if (col >= index.row_counts.size() || def->GetRow() >= index.row_counts[col]) continue;
    defs.push_back(std::move(def));
  }
  index.table.resize(index.row_counts.size());
  for (std::size_t col = 0; col < index.table.size(); ++col) {
    index.table[col].assign(static_cast<std::size_t>(index.row_counts[col]), nullptr);
  }
  for (ParamDefPtr& def : defs) {
    ParamDefPtr& slot = index.table[static_cast<std::size_t>(def->GetCol())]
                                   [static_cast<std::size_t>(def->GetRow())];
    // The first definition at an address keeps the slot, which matches the scan in FindAt.
    if (!slot) slot = std::move(def);
  }
  index_ = std::move(index);
  return *index_;
}

ParamDefPtr TParamDefCollection::FindAt(int col, int row) const {
  // Without an index a plain scan answers, so that loading elements with explicit rows does not
  // rebuild the table after each Add.
  if (!index_) {
    for (int i = 0; i < Items().GetCount(); ++i) {
      auto def = Items().GetItemAtAs<IParamDef>(i);
      if (def && def->GetCol() == col && def->GetRow() == row) return def;
    }
    return nullptr;
  }
  // The table has no entries outside these ranges; a gap inside them holds null.
  if (col < 0 || row < 0 || col >= GetColCount() || row >= GetRowCount(col)) return nullptr;
  return index_->table[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

int TParamDefCollection::GetColCount() const {
  return static_cast<int>(Index().row_counts.size());
}

int TParamDefCollection::GetRowCount(int col) const {
  const AddressIndex& index = Index();
  if (col < 0 || col >= static_cast<int>(index.row_counts.size())) return 0;
  return index.row_counts[static_cast<std::size_t>(col)];
}

void TParamDefCollection::Delete(const Variant& key) {
  index_.reset();
  TPersistItemCollection::Delete(key);
}

void TParamDefCollection::Clear() {
  index_.reset();
  TPersistItemCollection::Clear();
}

void TParamDefCollection::LoadItem(const HierStoragePtr& item_storage) {
  const int row = ReadStorageInt(item_storage, "row", -1);
  const int col = ReadStorageInt(item_storage, "col", 0);
  // The element carries the address it was found by, so loading it into the definition leaves the
  // index correct.
  if (ParamDefPtr existing = FindAt(col, row)) {
    LoadPersistent(existing, item_storage);
    return;
  }
  auto def = CreateObject<TParamDef>();
  def->Load(item_storage);
  // Resolved here although Add would do it too, because the FindAt below has to look at the real
  // address and not at row -1.
  if (def->GetRow() == -1) def->SetRow(GetRowCount(def->GetCol()));
  if (!FindAt(def->GetCol(), def->GetRow())) Add(def);
}

}  // namespace qm
