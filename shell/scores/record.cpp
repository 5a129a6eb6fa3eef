/*
 * Implements a score record as a set of named values, and the collection that holds such records.
 * Initialize makes the empty value set, the creation pairs then add the names, and loading fills
 * in names that are already there. Initialize has to run first, because the later steps use
 * params_ without a check.
 */
#include "shell/scores/record.h"

#include <atomic>

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"
#include "engine/text/language.h"
#include "shell/player_files/stored_text.h"

namespace qm {

namespace {
constexpr char kParamTag[] = "param";
}  // namespace

int NextRecordNumber() {
  static std::atomic<int> counter{0};
  return counter.fetch_add(1) + 1;
}

std::string RecordName(int number) { return "Record" + std::to_string(number); }

void TRecord::Initialize() {
  TPersistObject::Initialize();
  SetTagName("record");
  params_ = CreateObject<TParamCollection>();
  SetName(RecordName(NextRecordNumber()));
}

void TRecord::SetCreationParam(const std::string& name, const std::string& value) {
  // The pair's value is the name of the new entry: "param=Score" creates "Score" holding empty
  // text.
  if (SameTextAscii(name, "param")) params_->SetParam(value, Variant(std::string()));
}

// A missing or non-numeric "Score" reads as -1, so such a record sorts behind one that scored 0 or
// more.
int TRecord::GetScore() const {
  const Variant* score = params_->FindValue("Score");
  const std::optional<int> value = score ? IntegerValue(*score) : std::nullopt;
  return value.value_or(-1);
}

void TRecord::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  const HierStoragePtr params = storage->GetChild(params_->GetTagName(), 0);
  if (!params) return;
  const int count = params->GetChildCount(kParamTag);
  for (int i = 0; i < count; ++i) {
    const HierStoragePtr param = params->GetChild(kParamTag, i);
    if (!param) continue;
    // Names outside the structure are skipped, and for a name stored twice the later text wins.
    if (const ParamPtr value = params_->FindParam(ReadStorageString(param, "name", ""))) {
      value->SetValue(Variant(Translate(param->ReadText())));
    }
  }
}

void TRecord::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  const HierStoragePtr params = storage->AddChild(params_->GetTagName());
  for (int i = 0; i < params_->GetCount(); ++i) {
    const ParamPtr value = params_->GetParam(i);
    const HierStoragePtr param = params->AddChild(kParamTag);
    WriteStorageString(param, "name", value->GetName());
    // Reading expands language keys, so keys in the value are escaped here to survive the round
    // trip. A number such as 1200 comes back as text.
    param->WriteText(EscapeLanguageKeys(XmlElementText(value->GetValue().AsString())));
  }
}

bool TRecordCollection::AddRecord(const RecordPtr& record) {
  return record && Items().Add(record, false, -1, record->GetName());
}

bool TRecordCollection::MoveRecord(const RecordPtr& record, const Variant& index) {
  return record && Items().MoveItem(record->GetName(), index, false);
}

}  // namespace qm
