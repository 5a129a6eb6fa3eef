/*
 * Implements the life cycle shared by all functions and the collection that holds them. Bind
 * connects the parameter space to the owner's space and looks up the preparation steps, Prepare
 * runs those steps, and Unbind undoes the binding. Derived classes supply Calculate and read or
 * write the cells that the space provides.
 */
#include "scripting/functions/function.h"

#include "engine/objects/persistent_io.h"

namespace qm {
namespace {

// Name getters return references, so the empty answer needs an object that outlives the call.
const std::string kNoName;

}  // namespace

void TFunction::Initialize() {
  TPersistObject::Initialize();
  SetTagName("function");
  space_ = CreateObject<TParamSpace>();
  // Stays valid because the space is created once here and loading fills that same object.
  cells_ = &space_->GetMatrix();
}

void TFunction::Bind(IFunctionOwner* owner) {
  space_->SetSource(owner ? owner->GetParamSpace() : nullptr);
  // Cleared first, so a repeated Bind keeps no steps from the previous one.
  before_.reset();
  after_.reset();
  if (!preparation_) return;
  // Bound with this function as owner, after the space has its source, so the preparation links
  // into these cells.
  preparation_->Bind(this);
  if (const FunctionCollectionPtr children = preparation_->GetChildren()) {
    before_ = children->FindByName("before");
    after_ = children->FindByName("after");
  }
  // The preparation function itself runs only when it has neither child. With just an "after"
  // child, nothing runs before.
  if (!before_ && !after_) before_ = preparation_;
}

void TFunction::Unbind() {
  // Unbound before the space it links to is cleared.
  if (preparation_) preparation_->Unbind();
  space_->Clear();
  before_.reset();
  after_.reset();
}

void TFunction::Prepare() {
  RunBefore();
  DoPrepare();
  RunAfter();
}

void TFunction::RunBefore() {
  if (before_) before_->Calculate();
}

void TFunction::RunAfter() {
  if (after_) after_->Calculate();
}

float TFunction::GetValueByName(std::string_view name) const {
  return space_->GetValueByName(name);
}

void TFunction::SetValueByName(std::string_view name, float value) {
  space_->SetValueByName(name, value);
}

const std::string& TFunction::GetCellName(int col, int row) const {
  const ParamDefPtr def = space_->GetParamDefs()->FindAt(col, row);
  return def ? def->GetName() : kNoName;
}

const std::string& TFunction::GetCellLinkName(int col, int row) const {
  const ParamDefPtr def = space_->GetParamDefs()->FindAt(col, row);
  if (!def) return kNoName;
  // The outer name wins; a definition without one links under its own name.
  return def->GetOutName().empty() ? def->GetName() : def->GetOutName();
}

void TFunction::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  LoadPersistentFromChild(space_, storage, space_->GetTagName());
  // An object that is not a function casts to null and leaves no preparation. The "before" and
  // "after" steps follow only at the next Bind.
  preparation_ = std::dynamic_pointer_cast<IFunction>(
      CreateObjectFromChild(storage, "preparation_function"));
}

void TFunction::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  SavePersistentToChild(space_, storage, space_->GetTagName());
  if (preparation_) SavePersistentToChild(preparation_, storage, "preparation_function");
}

void TFunctionCollection::Initialize() {
  TTypedCreationPersistItemCollection::Initialize();
  SetTagNames("functions", "function");
}

FunctionPtr TFunctionCollection::GetByKey(const Variant& key) const {
  return Items().GetItemAs<IFunction>(key);
}

FunctionPtr TFunctionCollection::GetByIndex(int index) const {
  return Items().GetItemAtAs<IFunction>(index);
}

FunctionPtr TFunctionCollection::FindByName(std::string_view name) const {
  return Items().GetItemByNameAs<IFunction>(name);
}

bool TFunctionCollection::Add(const FunctionPtr& function) {
  if (!function) return false;
  const std::string& name = function->GetName();
  return Items().Add(function, name.empty(), -1, name);
}

std::vector<IFunction*> TFunctionCollection::List() const {
  std::vector<IFunction*> list;
  list.reserve(static_cast<std::size_t>(GetCount()));
  for (int i = 0; i < GetCount(); ++i) {
    // Empty entries are skipped, so a position in this list can be lower than the collection
    // index.
    if (const FunctionPtr function = GetByIndex(i)) list.push_back(function.get());
  }
  return list;
}

// An item that is not a function becomes null here, and Add refuses it.
void TFunctionCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  Add(std::dynamic_pointer_cast<IFunction>(item));
}

}  // namespace qm
