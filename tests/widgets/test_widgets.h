#pragma once

// Widgets and a function object made for the tests: small, predictable, and drawn only
// through the surface calls that honour the dirty region.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/persist_object.h"
#include "widgets/core/decorate_widget.h"
#include "widgets/core/visual_widget.h"
#include "widgets/function_interfaces.h"

namespace qm::testing {

// "test_box": a rectangle of one colour ("color", default opaque white) at its bounds.
// Counts its draws and ticks, and can run a hook inside its tick.
class TTestBox : public TSingleWidget {
 public:
  void Draw(const SurfacePtr& surface, int x, int y) override;
  std::uint32_t GetColor() const { return color_; }
  void SetColor(std::uint32_t color);

  int draws = 0;
  int ticks = 0;
  std::function<void(TTestBox&)> on_tick;

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;

 private:
  std::uint32_t color_ = 0xFFFFFFFF;
  SurfacePtr mask_;
};

// "test_add": a function whose outputs are the cells named by "outputs" and inputs those
// named by "inputs" (comma-separated link names). Calculate adds input i (1 when there is
// none) to output i; Prepare counts. Cells keep the last value pushed.
class TTestAddFunction : public TPersistObject, public virtual IFunction {
 public:
  void Bind(IFunctionOwner*) override { ++binds; }
  void Unbind() override { ++unbinds; }
  void Prepare() override { ++prepares; }
  ParamSpacePtr GetParamSpace() const override { return nullptr; }
  int GetInputCount() const override { return static_cast<int>(inputs_.size()); }
  int GetOutputCount() const override { return static_cast<int>(outputs_.size()); }
  void SetInput(int index, float value) override { inputs_.at(index).value = value; }
  void SetOutput(int index, float value) override { outputs_.at(index).value = value; }
  float GetOutput(int index) const override { return outputs_.at(index).value; }
  float GetValueByName(std::string_view) const override { return 0; }
  void SetValueByName(std::string_view, float) override {}
  const std::string& GetCellName(int col, int row) const override { return GetCellLinkName(col, row); }
  const std::string& GetCellLinkName(int col, int row) const override;
  void Calculate() override;
  FunctionCollectionPtr GetChildren() const override { return nullptr; }

  int binds = 0;
  int unbinds = 0;
  int prepares = 0;
  int calculations = 0;

 protected:
  void LoadData(const HierStoragePtr& storage) override;

 private:
  struct TCell {
    std::string name;
    float value = 0;
  };
  std::vector<TCell> outputs_;
  std::vector<TCell> inputs_;
};

// "test_behaviour": the behaviour decorator, which the library registers only through the
// kinds built on it.
class TTestBehaviour : public TBehaviourWidget {};

// Registers the widget library's classes and the test classes above once.
void RegisterTestWidgets();

}  // namespace qm::testing
