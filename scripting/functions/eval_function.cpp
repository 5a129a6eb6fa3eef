/*
 * Compiles the expression text against the function's bound cells and runs the resulting program
 * on each Calculate. A changed or newly loaded text takes effect only at the next Bind.
 */
#include "scripting/functions/eval_function.h"

#include <vector>

#include "scripting/expression/expression_parser.h"

namespace qm {

void TEvalFunction::Bind(IFunctionOwner* owner) {
  TFunction::Bind(owner);
  Compile();
}

void TEvalFunction::Unbind() {
  // Dropped before the base clears the space whose cells it was compiled over.
  program_.reset();
  TFunction::Unbind();
}

void TEvalFunction::Calculate() {
  // A failed run discards the program, so later calls do nothing instead of failing every time.
  if (program_ && !program_->Run()) program_.reset();
}

void TEvalFunction::Compile() {
  program_.reset();
  const ParamDefCollectionPtr defs = Space().GetParamDefs();
  std::vector<ParamDefPtr> held;  // keeps the names alive while compiling
  std::vector<ExpressionVariable> variables;
  for (int i = 0; i < defs->GetCount(); ++i) {
    ParamDefPtr def = defs->GetByIndex(i);
    if (!def) continue;
    // Needs the cells already bound, which is why Bind calls the base first.
    variables.push_back({def->GetName(), Cells().GetCell(def->GetCol(), def->GetRow())});
    held.push_back(std::move(def));
  }
  try {
    if (auto program = CompileExpression(expression_, variables)) program_.emplace(std::move(*program));
  } catch (const std::exception&) {
    program_.reset();
  }
}

void TEvalFunction::LoadData(const HierStoragePtr& storage) {
  TFunction::LoadData(storage);
  expression_ = storage->ReadChildText("expression").value_or("");
}

void TEvalFunction::SaveData(const HierStoragePtr& storage) {
  TFunction::SaveData(storage);
  storage->WriteChildText("expression", expression_);
}

}  // namespace qm
