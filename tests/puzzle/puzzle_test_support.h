#pragma once

#include <filesystem>
#include <string>

#include "puzzle/puzzle_classes.h"
#include "tests/support/scratch_folder.h"

namespace qm::testing {

// A scratch folder made current for the test, where level files are written by their
// virtual paths ("levels\\japan_1.xml"), with the puzzle classes registered.
class LevelFolder {
 public:
  LevelFolder() : guard_(folder_.path()) { RegisterPuzzleClasses(); }

  void Write(const std::string& virtual_path, const std::string& text) const {
    std::string path = virtual_path;
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    const std::filesystem::path target = folder_.path(path);
    std::filesystem::create_directories(target.parent_path());
    WriteWholeFile(target.string(), text);
  }

 private:
  ScratchFolder folder_;
  CurrentFolderGuard guard_;
};

}  // namespace qm::testing
