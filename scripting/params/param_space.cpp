/*
 * Turns the definitions into a matrix of float cells and gives access to them by address or by
 * name. Static cells have storage in the matrix, while linked cells are pointers taken from the
 * source space when the matrix is built. Adding or loading definitions therefore does not change
 * the matrix; SetSource has to run afterwards.
 */
#include "scripting/params/param_space.h"

#include <vector>

#include "engine/objects/persistent_io.h"

namespace qm {

void TParamSpace::Initialize() {
  TPersistObject::Initialize();
  SetTagName("paramspace");
  defs_ = CreateObject<TParamDefCollection>();
}

void TParamSpace::SetSource(const ParamSpacePtr& source) {
  source_ = source;
  // BuildMatrix reads source_, so the source is stored first.
  matrix_ = BuildMatrix();
}

void TParamSpace::Clear() {
  // The linked cells point into the source, so the matrix goes before the reference that keeps the
  // source alive. The definitions stay.
  FreeMatrix(matrix_);
  source_.reset();
}

ParamDefPtr TParamSpace::AddParamDef(std::string_view name, int col, int row, bool is_static,
                                     std::string_view out_name, float value) {
  auto def = CreateObject<TParamDef>();
  def->SetName(name);
  def->SetCol(col);
  def->SetRow(row);
  def->SetStatic(is_static);
  def->SetOutName(out_name);
  def->SetValue(value);
  // Needs the name, static flag and link name set above. A linked cell added without out_name ends
  // up linked to the source's cell of its own name.
  def->ResolveLinkDefaults();
  return defs_->Add(def) ? def : nullptr;
}

float TParamSpace::GetValueByName(std::string_view name) const {
  const ParamDefPtr def = defs_->FindByName(name);
  // The definition supplies just the address; the number comes from the built matrix, not from the
  // definition's initial value. An unknown name gives 0.
  return def ? matrix_.Get(def->GetCol(), def->GetRow()) : 0.0f;
}

void TParamSpace::SetValueByName(std::string_view name, float value) {
  if (const ParamDefPtr def = defs_->FindByName(name)) matrix_.Set(def->GetCol(), def->GetRow(), value);
}

float* TParamSpace::GetCellByName(std::string_view name) const {
  const ParamDefPtr def = defs_->FindByName(name);
  return def ? matrix_.GetCell(def->GetCol(), def->GetRow()) : nullptr;
}

TFloatMatrix TParamSpace::BuildMatrix() const {
  const int col_count = defs_->GetColCount();
  std::vector<int> row_counts(static_cast<std::size_t>(col_count));
  for (int col = 0; col < col_count; ++col) row_counts[static_cast<std::size_t>(col)] = defs_->GetRowCount(col);
  std::vector<ParamDefPtr> defs;
  std::size_t static_count = 0;
  for (int i = 0; i < defs_->GetCount(); ++i) {
    ParamDefPtr def = defs_->GetByIndex(i);
    if (!def) continue;
    // Counted before the matrix is set up, since Reset needs the number of static cells; the
    // second loop then hands out exactly that many.
    if (def->GetStatic()) ++static_count;
    defs.push_back(std::move(def));
  }
  TFloatMatrix matrix;
  matrix.Reset(row_counts, static_count);
  std::size_t next_static = 0;
  for (const ParamDefPtr& def : defs) {
    float* cell = nullptr;
    if (def->GetStatic()) {
      cell = matrix.StaticCell(next_static++);
      *cell = def->GetValue();
    } else if (source_) {
      cell = def->GetOutName().empty() ? source_->GetCell(def->GetOutCol(), def->GetOutRow())
                                       : source_->GetCellByName(def->GetOutName());
    }
    // A linked cell without a source is entered as null.
    matrix.SetCell(def->GetCol(), def->GetRow(), cell);
  }
  return matrix;
}

TFloatMatrix TParamSpace::CloneMatrix() const {
  // The new matrix starts with the initial values, and the loop then overwrites static cells with
  // their current ones: a cell defined as 1 and since set to 5 is cloned as 5. Linked cells are
  // resolved into the same source again, so they are shared, not copied.
  TFloatMatrix clone = BuildMatrix();
  for (int i = 0; i < defs_->GetCount(); ++i) {
    const ParamDefPtr def = defs_->GetByIndex(i);
    if (!def || !def->GetStatic()) continue;
    // Without a bound cell in this space the clone keeps the initial value.
    if (const float* bound = matrix_.GetCell(def->GetCol(), def->GetRow())) {
      clone.Set(def->GetCol(), def->GetRow(), *bound);
    }
  }
  return clone;
}

void TParamSpace::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  LoadPersistentFromChild(defs_, storage, defs_->GetTagName());
}

void TParamSpace::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  SavePersistentToChild(defs_, storage, defs_->GetTagName());
}

}  // namespace qm
