/*
 * Finds or makes the record of a level inside a named table, and moves all tables to and from one
 * file. Creation parameters fill the table collection first; loading then matches stored elements
 * to those tables and fills them in place. Both the file and the XML text entry points end in the
 * same LoadData and SaveData, so the two forms share one layout.
 */
#include "shell/records/level_records.h"

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"

namespace qm {

void TLevelRecordTable::Initialize() {
  TPersistObject::Initialize();
  SetTagName("levelrecordtable");
  records_ = CreateObject<TLevelRecordCollection>();
}

void TLevelRecordTable::SetCreationParam(const std::string& name, const std::string& value) {
  // The name is the only creation parameter taken here; other pairs are ignored. It has to arrive
  // before AddTable, which files the table under the name it has at that moment.
  if (SameTextAscii(name, "name")) SetName(value);
}

LevelRecordPtr TLevelRecordTable::FindRecord(int level) const {
  // Records are keyed by decimal text, so level 7 is looked up as the string "7". The key is
  // passed as a string and not as an integer, and it must match the name GetOrAddRecord gives a
  // new record.
  return records_->GetRecord(Variant(std::to_string(level)));
}

LevelRecordPtr TLevelRecordTable::GetOrAddRecord(int level, const ParamCollectionPtr& params) {
  LevelRecordPtr record = FindRecord(level);
  if (!record) {
    auto made = CreateObject<TLevelRecord>();
    // The name must be set before AddRecord, which reads it as the key; otherwise FindRecord could
    // not find this record for the same level.
    made->SetName(std::to_string(level));
    records_->AddRecord(made);
    record = made;
  }
  if (params) {
    // GetParams hands out the record's own collection, so setting values here changes the record
    // itself. This applies to found and new records alike, and a null params only finds or makes
    // the record.
    const ParamCollectionPtr values = record->GetParams();
    for (int i = 0; i < params->GetCount(); ++i) {
      const ParamPtr param = params->GetParam(i);
      if (param && !param->GetName().empty()) values->SetParam(param->GetName(), param->GetValue());
    }
  }
  return record;
}

void TLevelRecordTable::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  if (const HierStoragePtr records = storage->GetChild(records_->GetTagName(), 0)) records_->Load(records);
}

void TLevelRecordTable::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  records_->Save(storage->AddChild(records_->GetTagName()));
}

void TLevelRecordTableCollection::Initialize() {
  TPersistItemCollection::Initialize();
  SetTagNames("levelrecordtables", "levelrecordtable");
}

bool TLevelRecordTableCollection::AddTable(const LevelRecordTablePtr& table) {
  return table && Items().Add(table, false, -1, table->GetName());
}

std::shared_ptr<IInterface> TLevelRecordTableCollection::CreateItem(const HierStoragePtr& item_storage) {
  // Returns the table already held under the stored name instead of making one, so loading writes
  // into the defined table. A missing name reads as empty text and is looked up the same way.
  return GetTable(Variant(ReadStorageString(item_storage, "name", "")));
}

void TLevelRecordTableCollection::AddLoadedItem(const std::shared_ptr<IInterface>&) {}

void TLevelRecords::Initialize() {
  TPersistObject::Initialize();
  tables_ = CreateObject<TLevelRecordTableCollection>();
}

void TLevelRecords::SetCreationParam(const std::string& name, const std::string& value) {
  if (SameTextAscii(name, "level_record_table")) tables_->AddTable(CreateObject<TLevelRecordTable>(value));
}

LevelRecordPtr TLevelRecords::GetLevelRecord(const ParamCollectionPtr& params,
                                             const std::string& table_name, int level) {
  const LevelRecordTablePtr table = tables_->GetTable(Variant(table_name));
  return table ? table->GetOrAddRecord(level, params) : nullptr;
}

void TLevelRecords::Load(IEngine* engine) {
  if (!engine) return;
  std::string path = engine->GetDataFolder() + file_.FileName();
  // The second folder is tried only when the first has no such file; with neither present, the
  // records in memory stay unchanged.
  if (!engine->PathExists(path)) path = engine->GetAppFolder() + file_.FileName();
  if (!engine->PathExists(path)) return;
  LoadFromXml(engine->ReadTextFile(path, file_.Key()));
}

bool TLevelRecords::Save(IEngine* engine) {
  if (!engine) return false;
  return file_.Save(*engine, [this](const HierStoragePtr& root) { SaveData(root); });
}

bool TLevelRecords::LoadFromXml(std::string_view text) {
  return LoadDocumentXml(text, file_.RootName(),
                         [this](const HierStoragePtr& root) { LoadData(root); });
}

std::optional<std::string> TLevelRecords::SaveToXml() {
  return DocumentXml(file_.RootName(), [this](const HierStoragePtr& root) { SaveData(root); });
}

void TLevelRecords::LoadData(const HierStoragePtr& storage) {
  if (const HierStoragePtr tables = storage->GetChild(tables_->GetTagName(), 0)) tables_->Load(tables);
}

void TLevelRecords::SaveData(const HierStoragePtr& storage) {
  tables_->Save(storage->AddChild(tables_->GetTagName()));
}

}  // namespace qm
