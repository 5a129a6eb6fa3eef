/*
 * Holds what the paths share: SetStep writes the step to a cell and calls Calculate, which can
 * read it back through CurrentStep or CurrentFraction and store the point with SetPoint. Steps,
 * totals and points pass through the cells as floats. Complex paths also forward binding,
 * preparation and storage to their child functions.
 */
#include "scripting/paths/path_function.h"

#include <algorithm>
#include <climits>

#include "engine/objects/storage_values.h"
#include "scripting/numeric.h"

namespace qm {

int TAbstractPathFunction::GetTotalSteps() const {
  // A float cell can hold more than an int, hence the clamp before the cast.
  return static_cast<int>(std::clamp<std::int64_t>(TruncOrZero(Cells().Get(2, 4)), INT_MIN, INT_MAX));
}

void TAbstractPathFunction::SetStep(int step) {
  // A float holds every whole step exactly only up to 16777216.
  Cells().Set(1, 0, static_cast<float>(step));
  Calculate();
}

void TAbstractPathFunction::DoPrepare() { Cells().Set(2, 5, static_cast<float>(CalcLength())); }

std::int64_t TAbstractPathFunction::CurrentStep() const {
  const std::int64_t step = TruncOrZero(Cells().Get(1, 0));
  const int total = GetTotalSteps();
  if (!loop_ || total == 0) return step;
  if (total == -1) return 0;  // the one remainder whose quotient can overflow
  // With a total of 10, step 23 gives 3 and step -3 stays -3.
  return step % total;
}

double TAbstractPathFunction::CurrentFraction() const {
  const int total = GetTotalSteps();
  if (total == 0) return 0.0;
  // Without the loop a step past the total goes beyond 1: 15 of 10 gives 1.5.
  return static_cast<float>(static_cast<double>(CurrentStep()) / total);
}

void TAbstractPathFunction::SetPoint(double x, double y) const {
  Cells().Set(0, 0, static_cast<float>(x));
  Cells().Set(0, 1, static_cast<float>(y));
}

void TAbstractPathFunction::LoadData(const HierStoragePtr& storage) {
  TFunction::LoadData(storage);
  loop_ = ReadStorageBool(storage, "loop", false);
}

void TAbstractPathFunction::SaveData(const HierStoragePtr& storage) {
  TFunction::SaveData(storage);
  WriteStorageBool(storage, "loop", loop_, loop_);
}

void TComplexPathFunction::Bind(IFunctionOwner* owner) {
  TAbstractPathFunction::Bind(owner);
  // The children are bound after the base and, in Unbind, released before it.
  children_.Bind(this);
}

void TComplexPathFunction::Unbind() {
  children_.Unbind();
  TAbstractPathFunction::Unbind();
}

void TComplexPathFunction::RunBefore() {
  TAbstractPathFunction::RunBefore();
  children_.Prepare();
}

void TComplexPathFunction::LoadData(const HierStoragePtr& storage) {
  TAbstractPathFunction::LoadData(storage);
  children_.Load(storage);
}

void TComplexPathFunction::SaveData(const HierStoragePtr& storage) {
  TAbstractPathFunction::SaveData(storage);
  children_.Save(storage);
}

}  // namespace qm
