#pragma once

// One player's file that the game rewrites in the data folder (users.dat, highscores.dat).
//
// A file that is there but cannot be read, deciphered or parsed, has another root or fails
// half-way through loading is damaged. It is moved aside under a free name before anything
// can be saved over it, so the progress it held is never lost; when it cannot be moved,
// nothing is saved over it for the rest of the run.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/engine_interfaces.h"
#include "engine/storage/hier_storage.h"

namespace qm {

using SaveDataStep = std::function<void(const HierStoragePtr& root)>;

// The XML text of a new document with the root `root_name` that `save_data` fills; nothing
// when the document cannot be made or written out.
std::optional<std::string> DocumentXml(std::string_view root_name, const SaveDataStep& save_data);

// Parses a deciphered text and runs `load_data` on its root, whatever the root's name. True
// when the text was intact: it parsed, its root is `root_name` and loading ran to its end.
// Errors are caught; what was loaded before one stays.
bool LoadDocumentXml(std::string_view text, std::string_view root_name,
                     const std::function<void(const HierStoragePtr& root)>& load_data);

class TPlayerFile {
 public:
  TPlayerFile(std::string file_name, std::string key, std::string root_name)
      : file_name_(std::move(file_name)), key_(std::move(key)), root_name_(std::move(root_name)) {}

  const std::string& FileName() const { return file_name_; }
  const std::string& Key() const { return key_; }
  const std::string& RootName() const { return root_name_; }

  // Moves the damaged data-folder file aside; when it stays, saving is refused from now on.
  void SetAside(IEngine& engine);
  bool MaySave() const { return !kept_in_place_; }

  // Writes the document that `save_data` fills, enciphered, with IEngine::SaveDataFile. False
  // when saving is refused or nothing was written; the previous file is then as it was.
  bool Save(IEngine& engine, const SaveDataStep& save_data) const;

 private:
  std::string file_name_;
  std::string key_;
  std::string root_name_;
  bool kept_in_place_ = false;
};

}  // namespace qm
