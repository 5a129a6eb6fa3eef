/*
 * Checks that ExecutableFolder ends in a slash and names the folder holding the platform_tests
 * binary.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExecutableFolder, IsTheFolderOfTheRunningTestBinary) {
  const std::string folder = qm::platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(folder + "platform_tests"));
}
