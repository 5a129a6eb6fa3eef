/*
 * Adds one variant to the inherited load, save and assign steps; each override runs the base step
 * first, which handles the name and type.
 */
#include "engine/objects/param.h"

#include "engine/objects/storage_values.h"

namespace qm {

void TParam::Initialize() {
  TPersistObject::Initialize();
  SetTagName("param");
}

void TParam::AssignTo(TNamedObject& dest) const {
  TPersistObject::AssignTo(dest);
  // A destination of another class still receives the inherited state.
  if (auto* param = dynamic_cast<TParam*>(&dest)) param->value_ = value_;
}

void TParam::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  value_ = ReadStorageString(storage, "value", "");
}

void TParam::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  WriteStorageString(storage, "value", value_.AsString());
}

}  // namespace qm
