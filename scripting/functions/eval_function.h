#pragma once

#include <optional>
#include <string>

#include "scripting/expression/expression_evaluator.h"
#include "scripting/functions/function.h"

namespace qm {

// A program of the expression language (child element "expression", one statement per
// line) over the function's own cells, each definition a variable under its name. Bind
// compiles it; a program that does not compile, or that fails while running, calculates
// nothing until the next Bind.
class TEvalFunction : public TFunction {
 public:
  void Bind(IFunctionOwner* owner) override;
  void Unbind() override;
  void Calculate() override;

  void SetExpression(std::string text) { expression_ = std::move(text); }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void Compile();

  std::string expression_;
  std::optional<ExpressionEvaluator> program_;  // nothing: not compiled, or switched off
};

}  // namespace qm
