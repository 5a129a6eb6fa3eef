#pragma once

// "test_ramp": a function object for the effect tests. Its one output cell ("output", a
// property link such as "pic/transparentlevel") runs from "from" to "to" while its input
// cell "currenttime" runs from 0 to "over" ms, and stays at "to" after.

#include <string>

#include "engine/objects/persist_object.h"
#include "widgets/function_interfaces.h"

namespace qm::testing {

class TTestRampFunction : public TPersistObject, public virtual IFunction {
 public:
  void Bind(IFunctionOwner*) override {}
  void Unbind() override {}
  void Prepare() override { Calculate(); }
  ParamSpacePtr GetParamSpace() const override { return nullptr; }
  int GetInputCount() const override { return 1; }
  int GetOutputCount() const override { return 1; }
  void SetInput(int, float value) override { clock_ = value; }
  void SetOutput(int, float value) override { value_ = value; }
  float GetOutput(int) const override { return value_; }
  float GetValueByName(std::string_view) const override { return 0; }
  void SetValueByName(std::string_view, float) override {}
  const std::string& GetCellName(int col, int row) const override { return GetCellLinkName(col, row); }
  const std::string& GetCellLinkName(int col, int row) const override;
  void Calculate() override;
  FunctionCollectionPtr GetChildren() const override { return nullptr; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;

 private:
  std::string output_;
  std::string input_ = "currenttime";
  float from_ = 0;
  float to_ = 0;
  float over_ = 1;
  float clock_ = 0;
  float value_ = 0;
};

// Registers "test_ramp" once.
void RegisterRampFunction();

}  // namespace qm::testing
