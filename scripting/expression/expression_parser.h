#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "scripting/expression/expression_program.h"

namespace qm {

// A name the program may read and assign; a nil cell has no storage (reads 0, writes ignored).
struct ExpressionVariable {
  std::string_view name;
  float* cell;
};

// Compiles a program: one statement per line; lines that are blank or begin with "//" after
// trimming are skipped. Nothing when any statement does not compile. Variables are matched
// without regard to letter case; of two with the same name the first is taken.
std::optional<ExpressionProgram> CompileExpression(std::string_view text,
                                                   std::span<const ExpressionVariable> variables);

}  // namespace qm
