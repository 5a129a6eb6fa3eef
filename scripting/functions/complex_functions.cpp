/*
 * Runs groups of child functions that share their parent's cells. Binding takes a snapshot of the
 * collection as plain pointers, and preparing, calculating and selecting all walk that snapshot. A
 * complex function calculates every bound child in order, while a selector asks GetSelectedIndex
 * for one position and calculates only that child.
 */
#include "scripting/functions/complex_functions.h"

#include <algorithm>
#include <climits>

#include "engine/objects/persistent_io.h"
#include "scripting/numeric.h"

namespace qm {
namespace {

// Clamped because plain narrowing could wrap onto a real child: 4294967296 would become 0. NaN
// gives 0.
int TruncToIndex(float value) {
  return static_cast<int>(std::clamp<std::int64_t>(TruncOrZero(value), INT_MIN, INT_MAX));
}

}  // namespace

// Children added later do not run until the next Bind. The pointers do not own, so the collection
// must keep its children until Unbind.
void TChildFunctions::Bind(IFunctionOwner* parent) {
  bound_ = collection_->List();
  for (IFunction* child : bound_) child->Bind(parent);
}

void TChildFunctions::Unbind() {
  for (IFunction* child : bound_) child->Unbind();
  bound_.clear();
}

void TChildFunctions::Prepare() const {
  for (IFunction* child : bound_) child->Prepare();
}

void TChildFunctions::Calculate() const {
  for (IFunction* child : bound_) child->Calculate();
}

void TChildFunctions::Load(const HierStoragePtr& storage) const {
  LoadPersistentFromChild(collection_, storage, collection_->GetTagName());
}

void TChildFunctions::Save(const HierStoragePtr& storage) const {
  SavePersistentToChild(collection_, storage, collection_->GetTagName());
}

void TComplexFunction::Bind(IFunctionOwner* owner) {
  // The parent's space is attached first, since the children link into it.
  TFunction::Bind(owner);
  children_.Bind(this);
}

void TComplexFunction::Unbind() {
  // Children let go before the parent's cells are cleared.
  children_.Unbind();
  TFunction::Unbind();
}

void TComplexFunction::Calculate() { children_.Calculate(); }

void TComplexFunction::RunBefore() {
  TFunction::RunBefore();
  children_.Prepare();
}

void TComplexFunction::LoadData(const HierStoragePtr& storage) {
  TFunction::LoadData(storage);
  children_.Load(storage);
}

void TComplexFunction::SaveData(const HierStoragePtr& storage) {
  TFunction::SaveData(storage);
  children_.Save(storage);
}

void TSelectorFunction::Calculate() {
  const int index = GetSelectedIndex();
  const auto& children = BoundChildren();
  if (index >= 0 && index < static_cast<int>(children.size())) {
    children[static_cast<std::size_t>(index)]->Calculate();
  }
}

int TFuncSelectorFunction::GetSelectedIndex() {
  const auto& children = BoundChildren();
  if (children.empty()) return -1;
  IFunction* chooser = children.front();
  // Calculated on every call to get a fresh choice, so when it picks index 0 it runs twice.
  chooser->Calculate();
  return chooser->GetOutputCount() >= 1 ? TruncToIndex(chooser->GetOutput(0)) : -1;
}

int TConstSelectorFunction::GetSelectedIndex() { return TruncToIndex(Cells().Get(2, 0)); }

}  // namespace qm
