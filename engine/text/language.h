#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/storage/hier_storage.h"

namespace qm {

// The language file every start loads first (a path in the virtual file system).
inline constexpr char kDefaultLanguageFile[] = "lang\\default.lng";

// The language texts: named strings from a language file (names ignore ASCII letter case)
// and macros set at run time (names in exact letter case). Texts name them as "%key%".
class TMultiLanguages {
 public:
  // Keys nested deeper than this inside string values are left as they are written, so
  // expansion ends, and stays small, whatever the language file holds.
  static constexpr int kMaxNesting = 8;

  // Clears the strings, loads the default language file, then the file of the named
  // language ("Languages/<name>.lng" in the program folder; none for an empty name). True
  // when either file had a string table; a failing second file is ignored.
  bool SelectLanguage(std::string_view language);
  // Adds the strings of a language file read through the virtual file system; false when it
  // cannot be read or has no string table.
  bool LoadLanguageFile(const std::string& path);
  // Adds the strings of a parsed language document: the root's "id", and each
  // named "string" of its first "strings" element (a later one replaces an earlier one).
  bool LoadLanguageStorage(const HierStoragePtr& root);
  void ClearStrings();

  // Replaces every "%key%" with the macro of that name or else the string of that name,
  // itself expanded; "%%" gives one "%", a "%" without a partner stays. With trim_values
  // string values (not macro values) lose their blanks at both ends.
  std::string Translate(std::string_view text, bool trim_values = true) const;
  void SetLanguageMacro(std::string_view name, std::string_view value);

  const std::string& GetLanguageId() const { return id_; }

 private:
  void Expand(std::string_view text, bool trim_values, std::string& out,
              std::vector<std::uint32_t>& active) const;
  const std::string* FindMacro(std::string_view name) const;

  std::string id_;
  std::unordered_map<std::uint32_t, std::string> strings_;  // keyed by NameKey
  std::vector<std::pair<std::string, std::string>> macros_;  // in order of setting
};

// The process-wide language texts.
TMultiLanguages& Languages();

inline bool SelectLanguage(std::string_view language) {
  return Languages().SelectLanguage(language);
}
inline bool LoadLanguageFile(const std::string& path) { return Languages().LoadLanguageFile(path); }
inline std::string Translate(std::string_view text, bool trim_values = true) {
  return Languages().Translate(text, trim_values);
}
inline void SetLanguageMacro(std::string_view name, std::string_view value) {
  Languages().SetLanguageMacro(name, value);
}
inline const std::string& GetLanguageId() { return Languages().GetLanguageId(); }

}  // namespace qm
