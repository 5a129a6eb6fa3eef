/*
 * Keeps named option texts in one XML document that is read and deciphered on first use and then
 * stays in memory. Getting and setting both open it first; setting then enciphers the whole
 * document and writes it back. The free functions work on one instance shared by the process.
 */
#include "engine/options/global_options.h"

#include "config_keys.h"
#include "engine/options/data_files.h"
#include "engine/storage/cipher.h"

namespace qm {

namespace {
constexpr char kOptionsRoot[] = "options";
}  // namespace

bool TGlobalOptions::Open() {
  if (storage_) return true;
  const std::string text = LoadDataFile(file_name_);
  if (!text.empty()) {
    // Loaded into a local first, so storage_ never holds a document that failed to parse and the
    // fallback below still runs.
    auto loaded = NewXMLStorage();
    if (loaded->LoadFromText(DecryptHexText(text, key_))) storage_ = std::move(loaded);
  }
  if (!storage_) {
    auto created = NewXMLStorage();
    if (!created->NewDocument(kOptionsRoot)) return false;
    storage_ = std::move(created);
  }
  return true;
}

bool TGlobalOptions::Save() {
  // Save does not open the file itself, so calling it first cannot replace options that were never
  // read.
  if (!storage_) return false;
  const auto xml = storage_->GetXmlText();
  return xml && SaveDataFile(EncryptToHexText(*xml, key_), file_name_);
}

std::optional<std::string> TGlobalOptions::Get(std::string_view name) {
  if (!Open()) return std::nullopt;
  return storage_->ReadChildText(name).value_or(std::string());
}

bool TGlobalOptions::Set(std::string_view name, std::string_view value) {
  if (!Open()) return false;
  storage_->WriteChildText(name, value);
  return Save();
}

TGlobalOptions& GlobalOptions() {
  static TGlobalOptions options(kOptionsFileName, config::kOptionsKey);
  return options;
}

std::optional<std::string> GetGlobalOption(std::string_view name) {
  return GlobalOptions().Get(name);
}

bool SetGlobalOption(std::string_view name, std::string_view value) {
  return GlobalOptions().Set(name, value);
}

}  // namespace qm
