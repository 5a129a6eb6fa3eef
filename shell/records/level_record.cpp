/*
 * Keeps the named values of one level, and a collection of such records filed by name. Typed
 * values pass through text: the setters store strings in the parameter collection and the integer
 * getter parses them back. Initialize must run first, because the getters, setters, loading and
 * saving use the parameter collection it creates without checking it.
 */
#include "shell/records/level_record.h"

#include "shell/player_files/stored_text.h"

namespace qm {

void TLevelRecord::Initialize() {
  TPersistObject::Initialize();
  SetTagName("levelrecord");
  params_ = CreateObject<TParamCollection>();
}

void TLevelRecord::SetIntParam(const std::string& name, int value) {
  params_->SetParam(name, Variant(std::to_string(value)));
}

void TLevelRecord::SetStrParam(const std::string& name, const std::string& value) {
  params_->SetParam(name, Variant(value));
}

int TLevelRecord::GetIntParam(const std::string& name, int def, bool create_if_missing) {
  if (const Variant* value = params_->FindValue(name)) {
    // A stored "12" gives 12, while "abc" gives def. The unreadable text stays as it is, since
    // create_if_missing is consulted only when the name is absent.
    return DecimalInteger(value->AsString()).value_or(def);
  }
  if (create_if_missing) SetIntParam(name, def);
  return def;
}

std::string TLevelRecord::GetStrParam(const std::string& name, const std::string& def,
                                      bool create_if_missing) {
  if (const Variant* value = params_->FindValue(name)) return value->AsString();
  if (create_if_missing) SetStrParam(name, def);
  return def;
}

int TLevelRecord::GetLevelNumber() const { return DecimalInteger(GetName()).value_or(-1); }

void TLevelRecord::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  // A record element without this child leaves the parameters as they were.
  if (const HierStoragePtr params = storage->GetChild(params_->GetTagName(), 0)) params_->Load(params);
}

void TLevelRecord::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  params_->Save(storage->AddChild(params_->GetTagName()));
}

void TLevelRecordCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("levelrecords", "levelrecord");
  SetItemClass<TLevelRecord>();
}

bool TLevelRecordCollection::AddRecord(const LevelRecordPtr& record) {
  // The null test comes first because the record supplies its own key.
  return record && Items().Add(record, false, -1, record->GetName());
}

void TLevelRecordCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item of another type casts to null, which AddRecord refuses.
  AddRecord(std::dynamic_pointer_cast<ILevelRecord>(item));
}

}  // namespace qm
