/*
 * Plays several child paths as one by mapping the overall step to a child and a step within it.
 * Bind collects the children that are paths, DoPrepare sums their totals, and Calculate moves a
 * remembered position through them. The arbitrary variant leaves the whole computation to its
 * children.
 */
#include "scripting/paths/composite_paths.h"

#include <algorithm>

namespace qm {

void TCompositePathFunction::ResetWalk() {
  current_ = -1;
  steps_before_ = 0;
}

void TCompositePathFunction::Bind(IFunctionOwner* owner) {
  TComplexPathFunction::Bind(owner);
  paths_.clear();
  for (IFunction* child : Children().Bound()) {
    if (auto* path = dynamic_cast<IPathFunction*>(child)) paths_.push_back(path);
  }
  ResetWalk();
}

void TCompositePathFunction::Unbind() {
  // The raw pointers go before the base unbinds the children they point to.
  paths_.clear();
  ResetWalk();
  TComplexPathFunction::Unbind();
}

void TCompositePathFunction::DoPrepare() {
  std::int64_t total = 0;
  for (const IPathFunction* path : paths_) total += path->GetTotalSteps();
  Cells().Set(2, 4, static_cast<float>(total));
  TComplexPathFunction::DoPrepare();
}

double TCompositePathFunction::CalcLength() const {
  double length = 0.0;
  for (const IPathFunction* path : paths_) length += path->GetLength();
  return length;
}

void TCompositePathFunction::Calculate() {
  const TFloatMatrix& cells = Cells();
  if (paths_.empty()) {
    SetPoint(cells.Get(2, 2), cells.Get(2, 3));
    return;
  }
  const std::int64_t step = CurrentStep();
  // The walk only moves forward, so a step before the current child starts it again from the
  // first.
  if (current_ < 0 || step < steps_before_) {
    current_ = 0;
    steps_before_ = 0;
  }
  const int last = static_cast<int>(paths_.size()) - 1;
  // With children of 10 and 5 steps, step 12 passes the first and becomes step 2 of the second.
  // The last child is not passed, so the index stays valid.
  while (current_ < last && step >= steps_before_ + paths_[current_]->GetTotalSteps()) {
    steps_before_ += paths_[current_]->GetTotalSteps();
    ++current_;
  }
  IPathFunction* path = paths_[current_];
  if (step - steps_before_ < path->GetTotalSteps()) {
    path->SetStep(static_cast<int>(step - steps_before_));
    SetPoint(path->GetX(), path->GetY());
  } else {
    SetPoint(cells.Get(2, 2), cells.Get(2, 3));
  }
}

TRect TCompositePathFunction::GetBounds() const {
  if (paths_.empty()) return {};
  // Starting from a real child's box keeps anything outside the children out of the union.
  TRect box = paths_.front()->GetBounds();
  for (const IPathFunction* path : paths_) {
    const TRect bounds = path->GetBounds();
    box.Left = std::min(box.Left, bounds.Left);
    box.Top = std::min(box.Top, bounds.Top);
    box.Right = std::max(box.Right, bounds.Right);
    box.Bottom = std::max(box.Bottom, bounds.Bottom);
  }
  return box;
}

void TArbitraryPathFunction::Calculate() { Children().Calculate(); }

}  // namespace qm
