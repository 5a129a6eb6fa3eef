#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/xml_storage.h"

namespace qm {

inline constexpr char kOptionsFileName[] = "options.dat";

// The options that outlive a run: one enciphered XML file in the data folder, root
// "options", one child element per option whose text is the value. Read on first use;
// every change rewrites the whole file.
class TGlobalOptions {
 public:
  // An empty key stores the XML plain.
  TGlobalOptions(std::string file_name, std::string key)
      : file_name_(std::move(file_name)), key_(std::move(key)) {}

  // Reads the file on first use; a missing, unreadable or damaged file (another key among
  // the causes) gives an empty "options" document. False only when none could be made.
  bool Open();
  // True when the whole file was written.
  bool Save();

  // The option's text, empty when it was never written; nothing when Open failed.
  std::optional<std::string> Get(std::string_view name);
  // Sets the option and saves; false when the file was not written (the value lives on in
  // memory for the run).
  bool Set(std::string_view name, std::string_view value);

 private:
  std::string file_name_;
  std::string key_;
  std::shared_ptr<TXMLStorage> storage_;
};

// The process-wide options in "options.dat" under the options key.
TGlobalOptions& GlobalOptions();
std::optional<std::string> GetGlobalOption(std::string_view name);
bool SetGlobalOption(std::string_view name, std::string_view value);

}  // namespace qm
