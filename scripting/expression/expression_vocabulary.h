#pragma once

#include <string_view>

#include "scripting/expression/expression_program.h"

namespace qm {

// The words of the expression language besides the variables.
enum class ExprWordKind {
  Constant,     // "pi"
  Function,     // called with its arguments in parentheses ("random" also without them)
  Conditional,  // "if": only the chosen branch is evaluated
};

struct ExprWord {
  std::string_view name;
  ExprWordKind kind;
  int arity;
  ExprOp op;     // Function
  double value;  // Constant
};

// The word with this name, letter case ignored; nil when the language has none.
const ExprWord* FindExprWord(std::string_view name);

}  // namespace qm
