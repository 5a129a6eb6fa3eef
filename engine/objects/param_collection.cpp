/*
 * Keeps named parameters in two parallel lists: the inherited items, which supply the owning
 * references, and params_, which holds plain IParam pointers at the same positions. A name lookup
 * turns the name into a position and reads params_ there. Append, Delete and Clear change both
 * lists together, and loading and cloning add through SetParam, so they end in Append as well.
 */
#include "engine/objects/param_collection.h"

#include "engine/objects/storage_values.h"

namespace qm {

void TParamCollection::Initialize() {
  TPersistCollection::Initialize();
  SetTagNames("params", "param");
}

void TParamCollection::SetCreationParam(const std::string& name, const std::string& value) {
  SetParam(name, Variant(value));
}

void TParamCollection::Delete(const Variant& key) {
  // The position is looked up first, because the name can't be found once the item is gone. With
  // a, b and c, deleting "b" removes position 1 from both lists and c moves to 1 in each.
  int position = -1;
  if (key.kind() == Variant::Kind::Int) {
    const std::int64_t index = key.AsInt();
    if (index >= 0 && index < GetCount()) position = static_cast<int>(index);
  } else if (key.kind() == Variant::Kind::String) {
    position = IndexOf(key.AsString());
  }
  Items().Delete(key);  // raises for a missing name, before anything changes
  if (position >= 0) params_.erase(params_.begin() + position);
}

void TParamCollection::Clear() {
  Items().Clear();
  params_.clear();
}

ParamPtr TParamCollection::GetParam(const Variant& key) const {
  // The key's kind decides the meaning: the string "0" is a name, the integer 0 the first
  // position.
  if (key.kind() == Variant::Kind::String) return FindParam(key.AsString());
  if (key.kind() != Variant::Kind::Int) return nullptr;
  const std::int64_t index = key.AsInt();
  if (index < 0 || index >= GetCount()) return nullptr;
  const int position = static_cast<int>(index);
  // This shared pointer shares ownership with the item but points at its IParam side, so the
  // parameter outlives its removal while a caller holds it.
  return ParamPtr(Items().GetItemAt(position), params_[static_cast<std::size_t>(position)]);
}

void TParamCollection::AddParam(const ParamPtr& param) {
  // The collection shares the caller's object, so a later SetParam of that name changes it for the
  // caller too.
  if (param) Append(param, param->GetName());
}

void TParamCollection::Append(const ParamPtr& param, std::string_view name) {
  // The pointer is added only when the items accept the parameter; otherwise a refused duplicate
  // would put the lists out of step.
  if (Items().Add(param, false, -1, name)) params_.push_back(param.get());
}

void TParamCollection::SetParam(std::string_view name, const Variant& value) {
  if (IParam* param = Find(name)) {
    param->SetValue(value);
    return;
  }
  auto param = CreateObject<TParam>();
  param->SetName(name);
  param->SetValue(value);
  Append(param, name);
}

Variant TParamCollection::GetParamValue(std::string_view name, const Variant& def) const {
  const IParam* param = Find(name);
  return param ? param->GetValue() : def;
}

const Variant* TParamCollection::FindValue(std::string_view name) const {
  const IParam* param = Find(name);
  return param ? &param->GetValue() : nullptr;
}

IParam* TParamCollection::Find(std::string_view name) const {
  const int position = IndexOf(name);
  return position < 0 ? nullptr : params_[static_cast<std::size_t>(position)];
}

ParamPtr TParamCollection::FindParam(std::string_view name) const {
  const int position = IndexOf(name);
  if (position < 0) return nullptr;
  return ParamPtr(Items().GetItemAt(position), params_[static_cast<std::size_t>(position)]);
}

void TParamCollection::LoadItem(const HierStoragePtr& item_storage) {
  // Nothing empties the collection before a load, so stored values replace those of matching names
  // and other parameters stay.
  SetParam(ReadStorageString(item_storage, "name", ""),
           Variant(ReadStorageString(item_storage, "value", "")));
}

bool TParamCollection::SaveItem(const std::shared_ptr<IInterface>& item,
                                const HierStoragePtr& item_storage) {
  const auto param = std::dynamic_pointer_cast<IPersistentItem>(item);
  if (!param || !param->GetStored()) return false;
  param->Save(item_storage);
  return true;
}

ParamCollectionPtr CloneParamCollection(const ParamCollectionPtr& source) {
  if (!source) return nullptr;
  auto copy = CreateObject<TParamCollection>();
  for (int i = 0; i < source->GetCount(); ++i) {
    // SetParam makes a new parameter for the copy, so later changes to either collection don't
    // reach the other.
    if (const ParamPtr param = source->GetParam(i)) copy->SetParam(param->GetName(), param->GetValue());
  }
  return copy;
}

}  // namespace qm
