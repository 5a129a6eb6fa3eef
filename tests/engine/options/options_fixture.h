#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"

namespace qm::testing {

// Points the data folder at a fresh folder for one test.
class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() : xdg_("XDG_DATA_HOME", base_.path()) {}

  // The folder GetDataFolder should answer, or a file in it.
  std::string DataPath(const std::string& name = {}) const {
    return base_.path("Orvantica/Quillamore/" + name);
  }
  std::string BasePath(const std::string& name = {}) const { return base_.path(name); }

 private:
  ScratchFolder base_;
  EnvironmentGuard xdg_;
};

}  // namespace qm::testing
