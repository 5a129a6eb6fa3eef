/*
 * Keeps named strings in a hash map and macros in a small list, and expands "%key%" references in
 * text from both. SelectLanguage empties the map and then layers two files through
 * LoadLanguageFile and LoadLanguageStorage, so entries loaded later win. Translate starts Expand,
 * which asks the macros before the strings and calls itself for string values. Macros are set
 * separately and survive a change of language.
 */
#include "engine/text/language.h"

#include <algorithm>

#include "engine/core/crc32.h"
#include "engine/core/param_string.h"
#include "engine/storage/xml_storage.h"
#include "platform/files.h"

namespace qm {

TMultiLanguages& Languages() {
  static TMultiLanguages languages;
  return languages;
}

bool TMultiLanguages::SelectLanguage(std::string_view language) {
  ClearStrings();
  bool loaded = LoadLanguageFile(kDefaultLanguageFile);
  if (!language.empty()) {
    const std::string own_file =
        platform::ExecutableFolder() + "Languages/" + std::string(language) + ".lng";
    // The load stands on the left of "||" so that it runs even when the default file succeeded;
    // the other order would skip the language's own file.
    loaded = LoadLanguageFile(own_file) || loaded;
  }
  return loaded;
}

bool TMultiLanguages::LoadLanguageFile(const std::string& path) {
  HierStoragePtr root;
  try {
    root = LoadStorageFromFile(path);
  } catch (const std::exception&) {
    return false;  // a damaged file counts as missing
  }
  return LoadLanguageStorage(root);
}

bool TMultiLanguages::LoadLanguageStorage(const HierStoragePtr& root) {
  if (!root) return false;
  id_ = root->ReadValue("id", "");
  if (root->GetChildCount("strings") == 0) return false;
  const HierStoragePtr strings = root->GetChild("strings", 0);
  if (!strings) return false;
  const int count = strings->GetChildCount("string");
  for (int i = 0; i < count; ++i) {
    const HierStoragePtr entry = strings->GetChild("string", i);
    if (!entry) continue;
    const std::string key = entry->ReadValue("name", "");
    if (key.empty()) continue;
    // Only the hash of the name is kept. Assignment overwrites, which lets a language's own file
    // replace default strings while those it lacks keep the default text.
    strings_[NameKey(key)] = entry->ReadText();
  }
  return true;
}

void TMultiLanguages::ClearStrings() { strings_.clear(); }

void TMultiLanguages::SetLanguageMacro(std::string_view name, std::string_view value) {
  // Removing the old entry first keeps at most one value per name, so FindMacro can stop at its
  // first match.
  macros_.erase(std::remove_if(macros_.begin(), macros_.end(),
                               [name](const auto& macro) { return macro.first == name; }),
                macros_.end());
  macros_.emplace_back(std::string(name), std::string(value));
}

// The pointer leads into macros_ and holds only until the next SetLanguageMacro; Expand copies the
// text at once.
const std::string* TMultiLanguages::FindMacro(std::string_view name) const {
  for (const auto& [macro_name, value] : macros_) {
    if (macro_name == name) return &value;
  }
  return nullptr;
}

std::string TMultiLanguages::Translate(std::string_view text, bool trim_values) const {
  std::string out;
  out.reserve(text.size());
  std::vector<std::uint32_t> active;
  Expand(text, trim_values, out, active);
  return out;
}

// `active` holds the keys whose strings are being expanded around this text: a key met
// again inside its own expansion, or one nested too deep, is copied as written.
void TMultiLanguages::Expand(std::string_view text, bool trim_values, std::string& out,
                             std::vector<std::uint32_t>& active) const {
  constexpr auto npos = std::string_view::npos;
  std::size_t pos = 0;
  while (true) {
    const std::size_t open = text.find('%', pos);
    if (open == npos) {
      out.append(text.substr(pos));
      return;
    }
    out.append(text.substr(pos, open - pos));
    const std::size_t close = text.find('%', open + 1);
    if (close == npos) {
      out.append(text.substr(open));
      return;
    }
    // Moving past the closing "%" here lets each branch below simply continue. In "a%%b" open is 1
    // and close is 2, so one "%" is written and the scan resumes at "b".
    pos = close + 1;
    if (close == open + 1) {
      out.push_back('%');
      continue;
    }
    const std::string_view key = text.substr(open + 1, close - open - 1);
    if (const std::string* macro = FindMacro(key)) {
      // A macro value is copied as it is: "%" signs inside it are not expanded.
      out.append(*macro);
      continue;
    }
    const std::uint32_t hash = NameKey(key);
    const auto found = strings_.find(hash);
    // An unknown key vanishes together with its "%" signs.
    if (found == strings_.end()) continue;
    // If string A holds "x%A%", expanding "%A%" writes "x", meets A again in `active` and copies
    // "%A%", giving "x%A%".
    if (static_cast<int>(active.size()) >= kMaxNesting ||
        std::find(active.begin(), active.end(), hash) != active.end()) {
      out.append(text.substr(open, close - open + 1));
      continue;
    }
    active.push_back(hash);
    // The value is built in its own buffer, since trimming `out` would also eat blanks of the text
    // around it. Nested values are expanded untrimmed, so blanks between them stay.
    if (trim_values) {
      std::string value;
      Expand(found->second, false, value, active);
      out.append(TrimBlanks(value));
    } else {
      Expand(found->second, false, out, active);
    }
    // Only enclosing keys count as active; after this the same key may be expanded again later in
    // the text.
    active.pop_back();
  }
}

}  // namespace qm
