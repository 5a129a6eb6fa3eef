/*
 * Loads one picture definition: its rows, its caption and a set of extra parameters packed into
 * one string. Property reads are answered from the caption or the extra parameters, and the level
 * number is parsed from the object's name on each call.
 */
#include "puzzle/levels/quillamore_level_def.h"

#include <charconv>

#include "engine/core/param_string.h"
#include "engine/objects/storage_values.h"

namespace qm {

namespace {
constexpr std::string_view kLevelNameKey = "LevelName";
}  // namespace

void TQuillamoreLevelDef::Initialize() {
  TLevelDef::Initialize();
  // Both collections must exist before LoadData, which asks rows_ for its tag name, and before a
  // property read searches extra_params_.
  rows_ = CreateObject<TLevelDefRowCollection>();
  extra_params_ = CreateObject<TParamCollection>();
}

int TQuillamoreLevelDef::GetLevelNumber() const {
  const std::string& name = GetName();
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be a number: "12" gives 12, while "12a", an empty name or an overflowing
  // one gives 0.
  if (error != std::errc() || end != name.data() + name.size()) return 0;
  return number;
}

void TQuillamoreLevelDef::DoGetProperty(std::string_view name, Variant& value) {
  if (SameTextAscii(name, kLevelNameKey)) {
    value = Variant(level_name_);
  } else {
    const Variant* found = extra_params_->FindValue(name);
    value = found ? *found : Variant(std::string());
  }
}

void TQuillamoreLevelDef::LoadData(const HierStoragePtr& storage) {
  TLevelDef::LoadData(storage);
  if (storage->GetChildCount(rows_->GetTagName()) > 0) {
    rows_->Load(storage->GetChild(rows_->GetTagName(), 0));
  }
  level_name_ = ReadStorageString(storage, kLevelNameKey, "");
  const std::string extra_text = ReadStorageString(storage, "extraparams", "");
  if (!extra_text.empty()) {
    // The new set replaces the old one only once it is filled; an absent or empty string keeps the
    // current set.
    auto extra = CreateObject<TParamCollection>();
    for (const auto& [name, value] : SplitNameValuePairs(extra_text, kParamSeparator, kParamAssign)) {
      extra->SetParam(name, Variant(value));
    }
    extra_params_ = std::move(extra);
  }
}

}  // namespace qm
