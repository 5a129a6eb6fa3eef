// Compiles arbitrary text as an expression program and runs it: neither may crash, hang or
// leave a non-finite value in a cell.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "scripting/expression/expression_evaluator.h"
#include "scripting/expression/expression_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  float cells[4] = {0.5f, -2.0f, 1e30f, 3.0f};
  const qm::ExpressionVariable variables[] = {
      {"x", &cells[0]}, {"y", &cells[1]}, {"big", &cells[2]}, {"t", &cells[3]}, {"gap", nullptr}};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<qm::ExpressionProgram> program = qm::CompileExpression(text, variables);
  if (!program) return 0;
  qm::ExpressionEvaluator evaluator(std::move(*program));
  for (int run = 0; run < 3 && evaluator.Run(); ++run) {
  }
  for (float cell : cells) {
    if (!std::isfinite(cell)) std::abort();
  }
  return 0;
}
