/*
 * Answers property reads and writes from a parameter collection it owns, and saves that collection
 * in a child element after the inherited data. Initialize creates the collection, and the other
 * methods use it unchecked, so it must run first.
 */
#include "engine/objects/params_property_object.h"

namespace qm {

namespace {
constexpr char kPropertiesTag[] = "properties";
}  // namespace

void TParamsPropertyObject::Initialize() {
  TPropertyObject::Initialize();
  SetTagName(kPropertiesTag);
  params_ = CreateObject<TParamCollection>();
}

void TParamsPropertyObject::SetProperty(std::string_view name, const Variant& value) {
  params_->SetParam(name, value);
}

void TParamsPropertyObject::AssignTo(TNamedObject& dest) const {
  TPropertyObject::AssignTo(dest);
  auto* target = dynamic_cast<TParamsPropertyObject*>(&dest);
  if (target == nullptr) return;
  // The target's collection is refilled, not replaced, so pointers already obtained from its
  // GetProperties stay current.
  target->params_->Clear();
  for (int i = 0; i < params_->GetCount(); ++i) {
    if (const ParamPtr param = params_->GetParam(i)) {
      target->params_->SetParam(param->GetName(), param->GetValue());
    }
  }
}

void TParamsPropertyObject::DoGetProperty(std::string_view name, Variant& value) {
  if (const Variant* found = params_->FindValue(name)) value = *found;
}

void TParamsPropertyObject::LoadData(const HierStoragePtr& storage) {
  TPropertyObject::LoadData(storage);
  // Without such a child the present parameters are kept.
  if (storage->GetChildCount(kPropertiesTag) > 0) params_->Load(storage->GetChild(kPropertiesTag, 0));
}

void TParamsPropertyObject::SaveData(const HierStoragePtr& storage) {
  TPropertyObject::SaveData(storage);
  // The child is requested even when there are no parameters.
  params_->Save(storage->AddChild(kPropertiesTag));
}

}  // namespace qm
