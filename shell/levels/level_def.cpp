/*
 * Merges the parameters of one property object into another, and holds one default type name for
 * the whole program.
 */
#include "shell/levels/level_def.h"

namespace qm {

namespace {
// The local static is built on first use, so even a call made during static initialization finds a
// constructed string.
std::string& DefaultLevelDefTypeSlot() {
  static std::string type_name;
  return type_name;
}
}  // namespace

void TLevelDef::Initialize() {
  TParamsPropertyObject::Initialize();
  SetTagName("level");
}

void TLevelDef::CopyParams(const std::shared_ptr<IParamsPropertyObject>& source) {
  if (!source) return;
  const ParamCollectionPtr from = source->GetProperties();
  const ParamCollectionPtr to = GetProperties();
  // With a shared set there is nothing to copy, and the loop would write to the set it walks.
  if (!from || from == to) return;
  for (int i = 0; i < from->GetCount(); ++i) {
    if (const ParamPtr param = from->GetParam(i)) to->SetParam(param->GetName(), param->GetValue());
  }
}

const std::string& DefaultLevelDefType() { return DefaultLevelDefTypeSlot(); }

void SetDefaultLevelDefType(std::string_view type_name) { DefaultLevelDefTypeSlot().assign(type_name); }

}  // namespace qm
