#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/storage_cache.h"
#include "tests/support/scratch_folder.h"

namespace qm::testing {

// Runs a test in a fresh current folder inside the program folder (the test binary's
// folder), where described files may live, with an empty storage cache.
class StorageFolderTest : public ::testing::Test {
 protected:
  StorageFolderTest() : folder_(QM_TEST_BINARY_DIR), cwd_(folder_.path()) { ClearStorageCache(); }
  ~StorageFolderTest() override { ClearStorageCache(); }

  std::string Path(const std::string& name = {}) const { return folder_.path(name); }
  void Write(const std::string& name, const std::string& bytes) const {
    WriteWholeFile(folder_.path(name), bytes);
  }

 private:
  ScratchFolder folder_;
  CurrentFolderGuard cwd_;
};

}  // namespace qm::testing
