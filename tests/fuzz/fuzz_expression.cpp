// Compiles arbitrary text as an expression program and runs it: neither may crash, hang or
// leave a non-finite value in a cell.
//
// An input that holds a line "====" is the definitions of a parameter space before it and the
// program after it: the space is loaded and bound, linked into an owner's cells as an
// expression function's are, so that any addresses and links in data meet the binding too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/abstract_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "scripting/expression/expression_evaluator.h"
#include "scripting/expression/expression_parser.h"
#include "scripting/functions/eval_function.h"

namespace {

constexpr std::string_view kSpaceEnd = "\n====\n";

bool AllFinite(const qm::TFloatMatrix& cells) {
  for (int col = 0; col < cells.GetColCount(); ++col) {
    for (const float* cell : cells.Column(col)) {
      if (cell != nullptr && !std::isfinite(*cell)) return false;
    }
  }
  return true;
}

void RunOnFixedCells(std::string_view text) {
  float cells[4] = {0.5f, -2.0f, 1e30f, 3.0f};
  const qm::ExpressionVariable variables[] = {
      {"x", &cells[0]}, {"y", &cells[1]}, {"big", &cells[2]}, {"t", &cells[3]}, {"gap", nullptr}};
  std::optional<qm::ExpressionProgram> program = qm::CompileExpression(text, variables);
  if (!program) return;
  qm::ExpressionEvaluator evaluator(std::move(*program));
  for (int run = 0; run < 3 && evaluator.Run(); ++run) {
  }
  for (float cell : cells) {
    if (!std::isfinite(cell)) std::abort();
  }
}

// The owner's cells x, y, big and t sit at (0, 0) to (0, 3), so that a definition may link
// to them by name or by address.
void RunOnBoundSpace(std::string_view space_xml, std::string_view text) {
  auto owner = qm::CreateObject<qm::TEvalFunction>();
  const char* names[] = {"x", "y", "big", "t"};
  const float values[] = {0.5f, -2.0f, 1e30f, 3.0f};
  for (int row = 0; row < 4; ++row) {
    owner->GetParamSpace()->AddParamDef(names[row], 0, row, true, "", values[row]);
  }
  owner->Bind(nullptr);

  auto function = qm::CreateObject<qm::TEvalFunction>();
  try {
    const qm::HierStoragePtr storage = qm::LoadStorageFromText(
        "<paramspace><paramdefs>" + std::string(space_xml) + "</paramdefs></paramspace>");
    qm::LoadPersistent(function->GetParamSpace(), storage);
  } catch (const std::exception&) {
    return;  // not a document: the loaders' callers answer false
  }
  function->SetExpression(std::string(text));
  function->Bind(owner.get());
  // Initial values from data are the data's own; only what running adds is judged.
  const bool finite_before = AllFinite(function->GetParamSpace()->GetMatrix());
  function->Prepare();
  for (int run = 0; run < 3; ++run) function->Calculate();
  if (finite_before && !AllFinite(function->GetParamSpace()->GetMatrix())) std::abort();
  function->Unbind();
  owner->Unbind();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find(kSpaceEnd);
  if (split == std::string_view::npos) {
    RunOnFixedCells(input);
  } else {
    RunOnBoundSpace(input.substr(0, split), input.substr(split + kSpaceEnd.size()));
  }
  return 0;
}
