/*
 * Routes score operations to a table chosen by name, and loads and saves all tables as one
 * document. Creation parameters build the tables first; loading only fills tables that already
 * exist, matching them by stored name. The file, text and storage forms meet in LoadData and
 * SaveData, while Load adds a rollback and a second source for when the first file cannot be read
 * in full.
 */
#include "shell/scores/high_scores.h"

#include <vector>

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"

namespace qm {

namespace {
// Shared by LoadData and SaveData; changing either tag makes files already written load no tables.
constexpr char kTablesTag[] = "recordtables";
constexpr char kTableTag[] = "recordtable";
}  // namespace

void THighScores::Initialize() {
  TPersistObject::Initialize();
  SetTagName(file_.RootName());
  tables_ = CreateObject<TRecordTableCollection>();
}

void THighScores::SetCreationParam(const std::string& name, const std::string& value) {
  if (SameTextAscii(name, "record_table")) tables_->AddTable(CreateObject<TRecordTable>(value));
}

// The single lookup behind every operation that takes a table name. It gives null for an unknown
// name, so each caller tests the result before using it.
RecordTablePtr THighScores::FindTable(const std::string& name) const {
  return tables_->GetTable(Variant(name));
}

bool THighScores::CanEnter(int score, const std::string& table_name) const {
  const RecordTablePtr table = FindTable(table_name);
  return table && table->CanEnter(score);
}

RecordPtr THighScores::AddRecord(const ParamCollectionPtr& params, const std::string& table_name) {
  const RecordTablePtr table = FindTable(table_name);
  return table ? table->AddRecord(params) : nullptr;
}

RecordPtr THighScores::AddRecordIfPlayerAbsent(const ParamCollectionPtr& params,
                                               const std::string& table_name) {
  const RecordTablePtr table = FindTable(table_name);
  return table ? table->AddRecordIfPlayerAbsent(params) : nullptr;
}

bool THighScores::AddOrUpdatePlayerRecord(const ParamCollectionPtr& params,
                                          const std::string& table_name) {
  const RecordTablePtr table = FindTable(table_name);
  return table && table->AddOrUpdatePlayerRecord(params);
}

void THighScores::ClearAll() {
  // Empties the tables but keeps them in the collection, so they can take new records afterwards.
  for (int i = 0; i < tables_->GetCount(); ++i) tables_->GetTableAt(i)->Clear();
}

void THighScores::ResetLastAdded() {
  for (int i = 0; i < tables_->GetCount(); ++i) tables_->GetTableAt(i)->ResetLastAdded();
}

void THighScores::Load(IEngine* engine, bool from_app_folder) {
  if (!engine) return;
  const std::string data_path = engine->GetDataFolder() + file_.FileName();
  if (!from_app_folder && engine->PathExists(data_path)) {
    // A snapshot is needed because LoadFromXml keeps whatever it read before an error. If the text
    // breaks off in the second of three tables, the first may already hold new records, and all
    // three are put back.
    std::vector<TRecordTable::TContents> before;
    for (int i = 0; i < tables_->GetCount(); ++i) before.push_back(tables_->GetTableAt(i)->GetContents());
    if (LoadFromXml(engine->ReadTextFile(data_path, file_.Key()))) return;
    // Read as though the data folder had no file: nothing of the damaged one stays.
    for (int i = 0; i < tables_->GetCount(); ++i) tables_->GetTableAt(i)->SetContents(before[i]);
    file_.SetAside(*engine);
  }
  // Reached when the caller asked for this folder, when the data folder has no file, or after a
  // failed read was undone. The result is ignored, so a failure here is not reported to the
  // caller.
  LoadFromXml(engine->ReadTextFile(engine->GetAppFolder() + file_.FileName(), file_.Key()));
}

bool THighScores::Save(IEngine* engine) {
  if (!engine) return false;
  return file_.Save(*engine, [this](const HierStoragePtr& root) { SaveData(root); });
}

bool THighScores::LoadFromXml(std::string_view text) {
  return LoadDocumentXml(text, file_.RootName(),
                         [this](const HierStoragePtr& root) { LoadData(root); });
}

std::optional<std::string> THighScores::SaveToXml() {
  return DocumentXml(file_.RootName(), [this](const HierStoragePtr& root) { SaveData(root); });
}

void THighScores::LoadData(const HierStoragePtr& storage) {
  const HierStoragePtr tables = storage->GetChild(kTablesTag, 0);
  if (!tables) return;
  const int count = tables->GetChildCount(kTableTag);
  for (int i = 0; i < count; ++i) {
    const HierStoragePtr element = tables->GetChild(kTableTag, i);
    if (!element) continue;
    // The lookup returns an interface pointer, and the cast reaches the table's storage Load. An
    // unknown name stays null through the cast, so its element is skipped and the loop goes on
    // with the next.
    const auto table = std::dynamic_pointer_cast<IPersistent>(
        FindTable(ReadStorageString(element, "name", "")));
    if (table) table->Load(element);
  }
}

void THighScores::SaveData(const HierStoragePtr& storage) {
  const HierStoragePtr tables = storage->AddChild(kTablesTag);
  // A table without records still gets its element.
  for (int i = 0; i < tables_->GetCount(); ++i) tables_->GetTableAt(i)->Save(tables->AddChild(kTableTag));
}

}  // namespace qm
