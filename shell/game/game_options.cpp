// The game's options and parameters: what screens set, what the engine takes from them, and
// what the global options file keeps between runs.

#include <string_view>

#include "engine/core/param_string.h"
#include "engine/options/global_options.h"
#include "shell/game/game.h"
#include "shell/game_declarations.h"

namespace qm {

namespace {

// The text of a value; nothing for an object reference.
std::optional<std::string> TextOf(const Variant& value) {
  // An object reference gets no text, so callers skip the comparison or the write for it.
  if (value.IsInterface()) return std::nullopt;
  return value.AsString();
}

}  // namespace

void TGame::SetOption(const std::string& name, const std::string& value) {
  if (!params_) return;
  params_->SetParam(name, Variant(value));
  // The value must already be in params_, because WriteStoredOption reads it back from there.
  if (IsStoredOption(name)) WriteStoredOption(name);
  // ApplyOptions runs only after the engine has been given a changed value, so setting the same
  // value twice does not apply the options again.
  if (ApplyEngineOption(name, Variant(value)) && engine_) engine_->ApplyOptions();
}

// Unlike SetOption, this neither writes the global options file nor calls ApplyOptions.
void TGame::SetParam(const std::string& name, const Variant& value) {
  if (!params_) return;
  params_->SetParam(name, value);
  ApplyEngineOption(name, value);
}

Variant TGame::GetParam(const std::string& name) {
  return params_ ? params_->GetParamValue(name, Variant::MakeNull()) : Variant::MakeNull();
}

bool TGame::ApplyEngineOption(const std::string& name, const Variant& value) {
  if (!engine_) return false;
  const Variant current = engine_->GetOption(name);
  // An empty value is taken to mean that the engine has no such option, so parameters that concern
  // only the game stop here.
  if (current.IsEmpty()) return false;
  const std::optional<std::string> current_text = TextOf(current);
  const std::optional<std::string> new_text = TextOf(value);
  // The comparison is by text, so values of different kinds count as equal when they read the
  // same. If either is an object reference, the new value is set without comparing.
  if (current_text && new_text && *current_text == *new_text) return false;
  engine_->SetOption(name, value);
  return true;
}

bool TGame::IsStoredOption(const std::string& name) {
  const std::string_view stored(StoredOptionNames);
  // The added separators make only whole names match: "MusicVolume" is found as ";MusicVolume;",
  // but "Volume" is not, since ";Volume;" does not occur. Letter case matters.
  return stored.find(";" + name + ";") != std::string_view::npos;
}

bool TGame::ReadStoredOption(const std::string& name) {
  const std::optional<std::string> text = GetGlobalOption(name);
  // An empty stored text counts as absent, so LoadStoredOptions then writes the parameter's
  // present value over it.
  if (!text || text->empty() || !params_) return false;
  params_->SetParam(name, Variant(*text));
  return true;
}

bool TGame::WriteStoredOption(const std::string& name) {
  if (!params_) return false;
  const std::optional<std::string> text = TextOf(params_->GetParamValue(name, Variant::MakeNull()));
  return text && SetGlobalOption(name, *text);
}

void TGame::LoadStoredOptions() {
  if (!params_) return;
  for (int i = 0; i < params_->GetCount(); ++i) {
    const ParamPtr param = params_->GetParam(Variant(i));
    // Only parameters already in the set are visited, so a stored option needs its parameter
    // before this runs.
    if (!param || !IsStoredOption(param->GetName())) continue;
    const std::string name = param->GetName();
    if (!ReadStoredOption(name)) WriteStoredOption(name);
  }
}

void TGame::ApplyParamsToEngine() {
  if (!params_) return;
  for (int i = 0; i < params_->GetCount(); ++i) {
    const ParamPtr param = params_->GetParam(Variant(i));
    // The result is dropped and ApplyOptions is not called here, even when values have changed.
    if (param) ApplyEngineOption(param->GetName(), param->GetValue());
  }
}

void TGame::ToggleEngineOption(const std::string& name) {
  const Variant current = engine_ ? engine_->GetOption(name) : Variant::MakeNull();
  const std::optional<std::string> text = TextOf(current);
  // A value other than "yes" turns to "yes", and so does a missing one or a missing engine.
  SetOption(name, text && SameTextAscii(*text, "yes") ? "no" : "yes");
}

}  // namespace qm
