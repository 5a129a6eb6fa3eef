/*
 * Turns entries of a level list into loaded level definitions. An entry reads its reference and
 * properties from storage, the collection files it under that reference as its name, and a lookup
 * by index or name hands it back. LoadLevelDef then opens the entry's file and copies its
 * properties into the new definition. Exceptions while loading a definition end as a null pointer.
 */
#include "puzzle/levels/level_def_ref.h"

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/storage/xml_storage.h"

namespace qm {

namespace {
// Both constants hold the same text but name different things: the element of an entry, and the
// value inside that element that holds the reference.
constexpr char kLevelTag[] = "level";
constexpr char kLevelRefValue[] = "level";
}  // namespace

QuillamoreLevelDefPtr LoadLevelDefFile(const std::string& file_name) {
  // A level file is outside data: whatever it holds, the caller only learns "no level".
  try {
    const HierStoragePtr root = LoadStorageFromFile(file_name);
    if (!root || root->GetNodeName().empty()) return nullptr;
    // A root without a "type" value gets the default level type. The object is created with an
    // empty name.
    const NamedObjectPtr object =
        CreateNamedObject(ReadStorageString(root, "type", DefaultLevelDefType()), "");
    if (!LoadPersistent(object, root)) return nullptr;
    // A registered type that is no level definition loads without error and becomes null only at
    // this cast.
    return std::dynamic_pointer_cast<IQuillamoreLevelDef>(object);
  } catch (...) {
    return nullptr;
  }
}

void TQuillamoreLevelDefRef::Initialize() {
  TParamsPropertyObject::Initialize();
  SetTagName(kLevelTag);
}

std::string TQuillamoreLevelDefRef::PropertyText(std::string_view name) const {
  return GetProperties()->GetParamValue(name, Variant(std::string())).AsString();
}

std::string TQuillamoreLevelDefRef::GetFileName() const { return PropertyText("filename"); }
std::string TQuillamoreLevelDefRef::GetDisplayName() const { return PropertyText("DisplayName"); }
std::string TQuillamoreLevelDefRef::GetLevelType() const { return PropertyText("level_type"); }

QuillamoreLevelDefPtr TQuillamoreLevelDefRef::LoadLevelDef() {
  try {
    QuillamoreLevelDefPtr level = LoadLevelDefFile(GetFileName());
    // The copy follows the load, so the entry's properties go into a finished definition.
    if (level) level->CopyParams(As<IParamsPropertyObject>());
    return level;
  } catch (...) {
    return nullptr;
  }
}

void TQuillamoreLevelDefRef::AssignTo(TNamedObject& dest) const {
  TParamsPropertyObject::AssignTo(dest);
  // A destination of another class receives only the base part.
  if (auto* ref = dynamic_cast<TQuillamoreLevelDefRef*>(&dest)) ref->level_ref_ = level_ref_;
}

void TQuillamoreLevelDefRef::LoadData(const HierStoragePtr& storage) {
  TParamsPropertyObject::LoadData(storage);
  level_ref_ = ReadStorageString(storage, kLevelRefValue, "");
  // Runs after the base load, so the reference replaces a name set there; AddLevelDefRef files the
  // entry under this name.
  SetName(level_ref_);
}

void TQuillamoreLevelDefRef::SaveData(const HierStoragePtr& storage) {
  TParamsPropertyObject::SaveData(storage);
  WriteStorageString(storage, kLevelRefValue, level_ref_);
}

void TQuillamoreLevelDefRefCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("levels", kLevelTag);
  SetItemClass<TQuillamoreLevelDefRef>();
}

QuillamoreLevelDefRefPtr TQuillamoreLevelDefRefCollection::GetLevelDefRef(const Variant& key) const {
  return Items().GetItemAs<IQuillamoreLevelDefRef>(key);
}

void TQuillamoreLevelDefRefCollection::AddLevelDefRef(const QuillamoreLevelDefRefPtr& ref) {
  if (ref) Items().Add(ref, false, -1, ref->GetName());
}

QuillamoreLevelDefRefPtr TQuillamoreLevelDefRefCollection::FindLevelDefRef(std::string_view name) const {
  return Items().GetItemByNameAs<IQuillamoreLevelDefRef>(name);
}

void TQuillamoreLevelDefRefCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item of another type casts to null, which AddLevelDefRef drops.
  AddLevelDefRef(std::dynamic_pointer_cast<IQuillamoreLevelDefRef>(item));
}

}  // namespace qm
