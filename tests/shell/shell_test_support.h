#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/options/app_folders.h"
#include "engine/storage/cipher.h"
#include "engine/storage/storage_cache.h"
#include "tests/support/fake_engine.h"
#include "tests/support/scratch_folder.h"

namespace qm::testing {

// A test of the players' files: a fresh data folder (XDG_DATA_HOME), a fresh program folder
// for the fake engine, and a fresh current folder inside the real program folder, where
// described files may live.
class PlayerFilesTest : public ::testing::Test {
 protected:
  PlayerFilesTest()
      : xdg_("XDG_DATA_HOME", data_base_.path()), current_(QM_TEST_BINARY_DIR), cwd_(current_.path()) {
    ClearStorageCache();
    data_folder_ = qm::GetDataFolder();  // creates it
    engine_ = CreateObject<TFakeEngine>();
    engine_->app_folder = app_.path();
  }
  ~PlayerFilesTest() override { ClearStorageCache(); }

  std::string DataPath(const std::string& name) const { return data_folder_ + name; }
  std::string AppPath(const std::string& name) const { return app_.path(name); }
  // A file of the current folder, as "file=<name>" describes it.
  std::string CurrentPath(const std::string& name) const { return current_.path(name); }

  std::string ReadData(const std::string& name) const { return ReadWholeFile(DataPath(name)); }
  void WriteData(const std::string& name, const std::string& bytes) const {
    WriteWholeFile(DataPath(name), bytes);
  }
  // The XML enciphered as the game stores it.
  void WriteEnciphered(const std::string& path, const std::string& xml, const std::string& key) const {
    WriteWholeFile(path, EncryptToHexText(xml, key) + "\r\n");
  }
  std::string ReadDeciphered(const std::string& name, const std::string& key) const {
    return engine_->ReadTextFile(DataPath(name), key);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(DataPath(name)); }

  IEngine* Engine() const { return engine_.get(); }

  std::shared_ptr<TFakeEngine> engine_;

 private:
  ScratchFolder data_base_;
  EnvironmentGuard xdg_;
  ScratchFolder app_;
  ScratchFolder current_;
  CurrentFolderGuard cwd_;
  std::string data_folder_;
};

// Keeps a test's document as a seed of a fuzz target (build/fuzz-corpus/<target>/).
inline void AddFuzzSeed(const std::string& target, const std::string& label, const std::string& text) {
  const std::filesystem::path folder =
      std::filesystem::path(QM_TEST_BINARY_DIR).parent_path() / "fuzz-corpus" / target;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  WriteWholeFile((folder / (label + ".xml")).string(), text);
}

}  // namespace qm::testing
