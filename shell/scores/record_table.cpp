/*
 * Keeps a score table in descending order of score and within its maximum size. A new score passes
 * CanEnter, gets a record from NewRecord, takes over the given values and goes through
 * InsertRecord, which sorts and trims; loading uses the same insertion without the entry check.
 * CanEnter relies on the order, since it compares with the last record alone. last_added_ is a
 * position, not a record, so it has to be set again after a sort.
 */
#include "shell/scores/record_table.h"

#include <algorithm>

#include "engine/core/param_string.h"
#include "shell/player_files/stored_text.h"

namespace qm {

namespace {

constexpr char kRecordsTag[] = "records";
constexpr char kRecordTag[] = "record";
constexpr int kDefaultMaxRecords = 10;

std::string TextValue(const ParamCollectionPtr& params, std::string_view name, const char* def) {
  if (!params) return def;
  const ParamPtr param = params->FindParam(name);
  return param ? param->GetValue().AsString() : std::string(def);
}

// Each of the record's values takes Params' value of the same name, when Params has one.
void TakeValues(const IRecord& record, const IParamCollection& params) {
  const ParamCollectionPtr values = record.GetParams();
  for (int i = 0; i < values->GetCount(); ++i) {
    const ParamPtr value = values->GetParam(i);
    // A value that params does not name keeps what it had, and names in params that the record's
    // structure lacks are ignored.
    if (const ParamPtr given = params.FindParam(value->GetName())) value->SetValue(given->GetValue());
  }
}

bool IsPlayersOwn(const IRecord& record, const std::string& player) {
  const ParamCollectionPtr values = record.GetParams();
  return TextValue(values, "Player", "") == player && TextValue(values, "Const", "no") != "yes";
}

}  // namespace

void TRecordTable::Initialize() {
  TPersistObject::Initialize();
  SetTagName("recordtable");
  records_ = CreateObject<TRecordCollection>();
}

void TRecordTable::SetCreationParam(const std::string& name, const std::string& value) {
  if (SameTextAscii(name, "name")) {
    SetName(value);
  } else if (SameTextAscii(name, "record_structure")) {
    structure_ = value;
  } else if (SameTextAscii(name, "max_records")) {
    max_records_ = DecimalInteger(value).value_or(kDefaultMaxRecords);
  }
}

// For a full table whose last score is 500, a score of 500 is refused and 501 enters.
bool TRecordTable::CanEnter(int score) const {
  if (score <= 0) return false;
  const int count = records_->GetCount();
  if (count < max_records_) return true;
  const RecordPtr last = records_->GetRecord(Variant(count - 1));
  if (!last) return false;
  const ParamPtr last_score = last->GetParams()->FindParam("Score");
  if (!last_score) return false;
  return IntegerValue(last_score->GetValue()).value_or(0) < score;
}

RecordPtr TRecordTable::AddRecord(const ParamCollectionPtr& params) { return AddChecked(params, false); }

RecordPtr TRecordTable::AddRecordIfPlayerAbsent(const ParamCollectionPtr& params) {
  return AddChecked(params, true);
}

// The checks come before NewRecord, so a refusal leaves the table and last_added_ untouched. A
// score that is not a number becomes -1 and is refused as too low.
RecordPtr TRecordTable::AddChecked(const ParamCollectionPtr& params, bool only_absent_player) {
  if (!params) return nullptr;
  const ParamPtr score_param = params->FindParam("Score");
  if (!score_param) return nullptr;
  const int score = IntegerValue(score_param->GetValue()).value_or(-1);
  if (score <= 0 || !CanEnter(score)) return nullptr;
  if (only_absent_player && !IsPlayerAbsent(TextValue(params, "Player", ""))) return nullptr;
  const RecordPtr record = NewRecord();
  TakeValues(*record, *params);
  InsertRecord(record);
  return record;
}

// Null params give a score of 0, which CanEnter refuses before params is dereferenced below. The
// answer is true for a new record, but for an update it tells whether the order changed, so false
// can mean a refusal or an update in place.
bool TRecordTable::AddOrUpdatePlayerRecord(const ParamCollectionPtr& params) {
  const std::string player = TextValue(params, "Player", "");
  const ParamPtr score_param = params ? params->FindParam("Score") : nullptr;
  const int score = score_param ? IntegerValue(score_param->GetValue()).value_or(-1) : 0;
  if (!CanEnter(score)) return false;
  const RecordPtr own = FindPlayerRecord(player);
  if (!own) {
    AddRecord(params);
    return true;
  }
  TakeValues(*own, *params);
  const bool reordered = SortRecords();
  last_added_ = records_->IndexOf(own->GetName());
  return reordered;
}

void TRecordTable::Clear() {
  last_added_ = -1;
  records_->Clear();
}

std::shared_ptr<TRecord> TRecordTable::NewRecord() const {
  // Loaded records bring stored names while the counter starts at 1 in each run, so a fresh name
  // may be taken: with "Record1" and "Record2" present, a record numbered 1 moves on to "Record3".
  auto record = CreateObject<TRecord>(structure_);
  while (records_->Contains(record->GetName())) record->SetName(RecordName(NextRecordNumber()));
  return record;
}

void TRecordTable::InsertRecord(const RecordPtr& record) {
  if (!record) return;
  records_->AddRecord(record);
  SortRecords();
  // The position is taken after the sort has settled it, and trimming from the end shifts no
  // earlier position.
  last_added_ = records_->IndexOf(record->GetName());
  // Without the lower bound of 0, a negative maximum would keep this loop running on an empty
  // table.
  while (records_->GetCount() > std::max(max_records_, 0)) {
    records_->Delete(Variant(records_->GetCount() - 1));
  }
}

bool TRecordTable::SortRecords() {
  const int count = records_->GetCount();
  bool out_of_order = false;
  for (int i = 0; i + 1 < count && !out_of_order; ++i) {
    out_of_order = records_->GetRecord(Variant(i))->GetScore() <
                   records_->GetRecord(Variant(i + 1))->GetScore();
  }
  if (!out_of_order) return false;
  // Each pass moves the best of the records not yet placed behind those placed before it.
  for (int k = count - 1; k >= 0; --k) {
    // Scores 50, 80, 70 become 50, 70, 80, then 50, 80, 70, then 80, 70, 50. The record at
    // position 0 wins a tie; otherwise the one furthest back does, since the scan runs backwards
    // and asks for a strictly higher score.
    RecordPtr best = records_->GetRecord(Variant(0));
    int best_score = best->GetScore();
    for (int position = k; position >= 1; --position) {
      const RecordPtr record = records_->GetRecord(Variant(position));
      const int score = record->GetScore();
      if (score > best_score) best = record, best_score = score;
    }
    records_->MoveRecord(best, Variant(-1));
  }
  return true;
}

bool TRecordTable::IsPlayerAbsent(const std::string& player) const {
  return FindPlayerRecord(player) == nullptr;
}

RecordPtr TRecordTable::FindPlayerRecord(const std::string& player) const {
  for (int i = 0; i < records_->GetCount(); ++i) {
    const RecordPtr record = records_->GetRecord(Variant(i));
    if (IsPlayersOwn(*record, player)) return record;
  }
  return nullptr;
}

TRecordTable::TContents TRecordTable::GetContents() const {
  TContents contents{{}, last_added_};
  // The pointers are shared: the snapshot keeps which records there were and their order, while
  // later changes to a record's values show in it too.
  for (int i = 0; i < records_->GetCount(); ++i) contents.records.push_back(records_->GetRecord(Variant(i)));
  return contents;
}

void TRecordTable::SetContents(const TContents& contents) {
  // Nothing is sorted or trimmed here, so the saved last_added position still fits the restored
  // order.
  records_->Clear();
  for (const RecordPtr& record : contents.records) records_->AddRecord(record);
  last_added_ = contents.last_added;
}

void TRecordTable::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  if (const HierStoragePtr records = storage->GetChild(kRecordsTag, 0)) {
    const int count = records->GetChildCount(kRecordTag);
    for (int i = 0; i < count; ++i) {
      const HierStoragePtr element = records->GetChild(kRecordTag, i);
      if (!element) continue;
      const std::shared_ptr<TRecord> record = NewRecord();
      record->Load(element);
      InsertRecord(record);
    }
  }
  // The insertions above marked their records as last added, so the mark is taken back here.
  last_added_ = -1;
}

void TRecordTable::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  const HierStoragePtr records = storage->AddChild(kRecordsTag);
  for (int i = 0; i < records_->GetCount(); ++i) {
    // The child element is created inside the branch, so a record that cannot be saved leaves no
    // empty element behind.
    if (const auto record = std::dynamic_pointer_cast<IPersistent>(records_->GetRecord(Variant(i)))) {
      record->Save(records->AddChild(kRecordTag));
    }
  }
}

bool TRecordTableCollection::AddTable(const RecordTablePtr& table) {
  return table && Items().Add(table, false, -1, table->GetName());
}

}  // namespace qm
