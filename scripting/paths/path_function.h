#pragma once

#include <cstdint>

#include "scripting/functions/complex_functions.h"
#include "scripting/functions/function.h"
#include "widgets/path_function_interface.h"

namespace qm {

// The base of the path functions. Cells: (1, 0) the current step, (0, 0) and (0, 1) the
// point, (2, 4) the total number of steps (users set it through "TotalTime"), (2, 5) the
// length, which Prepare stores. With "loop" the step wraps round the total.
class TAbstractPathFunction : public TFunction, public virtual IPathFunction {
 public:
  int GetTotalSteps() const override;
  float GetLength() const override { return Cells().Get(2, 5); }
  TRect GetBounds() const override { return {}; }
  float GetX() const override { return Cells().Get(0, 0); }
  float GetY() const override { return Cells().Get(0, 1); }
  void SetStep(int step) override;

 protected:
  // The length that Prepare stores in (2, 5); 0 in the base.
  virtual double CalcLength() const { return 0.0; }
  void DoPrepare() override;

  // Trunc of (1, 0), wrapped round the total with "loop" (keeping its sign); a total of 0
  // leaves it unwrapped.
  std::int64_t CurrentStep() const;
  // The current step as a fraction of the total (a 32-bit float, not clamped); 0 when the
  // total is 0.
  double CurrentFraction() const;
  void SetPoint(double x, double y) const;

  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  bool loop_ = false;
};

// A path whose child functions (child element "functions") link into its cells.
class TComplexPathFunction : public TAbstractPathFunction {
 public:
  void Bind(IFunctionOwner* owner) override;
  void Unbind() override;
  FunctionCollectionPtr GetChildren() const override { return children_.Collection(); }

 protected:
  void RunBefore() override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  const TChildFunctions& Children() const { return children_; }

 private:
  TChildFunctions children_;
};

}  // namespace qm
