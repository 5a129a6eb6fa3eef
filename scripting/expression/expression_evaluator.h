#pragma once

#include <memory>

#include "scripting/expression/expression_program.h"

namespace qm {

// Runs a compiled program on the cells it was compiled against. The stack is allocated once
// here, so a run allocates nothing.
class ExpressionEvaluator {
 public:
  explicit ExpressionEvaluator(ExpressionProgram program);

  // Runs every statement in order; false at the first run-time error (a domain error), with
  // the statements before it done and nothing after it.
  bool Run();

 private:
  ExpressionProgram program_;
  std::unique_ptr<double[]> stack_;
};

}  // namespace qm
