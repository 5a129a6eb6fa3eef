#include "platform/file_store.h"

#include <sys/stat.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace qm::platform {
namespace {

using qm::testing::ReadWholeFile;
using qm::testing::ScratchFolder;

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

std::size_t EntriesIn(const std::string& folder) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(AtomicFileWrite, ReplacesTheFileWithAPrivateOneAndLeavesNoTemporary) {
  ScratchFolder folder;
  const std::string file = folder.path("options.dat");
  qm::testing::WriteWholeFile(file, "old text");
  ::chmod(file.c_str(), 0666);
  ASSERT_TRUE(WriteFileAtomically(file, std::string("new\0text", 8)));
  EXPECT_EQ(ReadWholeFile(file), std::string("new\0text", 8));
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
  ASSERT_TRUE(WriteFileAtomically(file, ""));
  EXPECT_EQ(ReadWholeFile(file), "");
}

TEST(AtomicFileWrite, AFailedWriteReportsFalseAndKeepsWhatWasThere) {
  ScratchFolder folder;
  // A folder in the file's place cannot be replaced by a file (also not by root).
  std::filesystem::create_directory(folder.path("busy"));
  qm::testing::WriteWholeFile(folder.path("busy/inner"), "kept");
  EXPECT_FALSE(WriteFileAtomically(folder.path("busy"), "text"));
  EXPECT_EQ(ReadWholeFile(folder.path("busy/inner")), "kept");
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
  EXPECT_FALSE(WriteFileAtomically(folder.path("missing/file"), "text"));
  EXPECT_FALSE(WriteFileAtomically(folder.path(), "text"));
}

TEST(WholeFileRead, GivesTheBytesOfRegularFilesOnly) {
  ScratchFolder folder;
  qm::testing::WriteWholeFile(folder.path("f"), std::string("a\0b", 3));
  EXPECT_EQ(platform::ReadWholeFile(folder.path("f")), std::string("a\0b", 3));
  EXPECT_EQ(platform::ReadWholeFile(folder.path("missing")), std::nullopt);
  EXPECT_EQ(platform::ReadWholeFile(folder.path()), std::nullopt);
}

TEST(PrivateFolders, AreCreatedForTheUserOnlyAndExistingOnesAreAccepted) {
  ScratchFolder folder;
  const std::string sub = folder.path("data");
  ASSERT_TRUE(CreatePrivateFolder(sub));
  EXPECT_EQ(ModeOf(sub), 0700u);
  EXPECT_TRUE(CreatePrivateFolder(sub));
  qm::testing::WriteWholeFile(folder.path("file"), "x");
  EXPECT_FALSE(CreatePrivateFolder(folder.path("file")));
  EXPECT_FALSE(CreatePrivateFolder(folder.path("no/such")));
}

TEST(PrivateFolders, MakePrivateNarrowsFilesAndFoldersButNotLinkTargets) {
  ScratchFolder folder;
  const std::string file = folder.path("f"), sub = folder.path("d"), link = folder.path("l");
  qm::testing::WriteWholeFile(file, "x");
  std::filesystem::create_directory(sub);
  ::chmod(file.c_str(), 0666);
  ::chmod(sub.c_str(), 0777);
  EXPECT_TRUE(MakePrivate(file));
  EXPECT_TRUE(MakePrivate(sub));
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(sub), 0700u);
  ::chmod(file.c_str(), 0644);
  std::filesystem::create_symlink(file, link);
  EXPECT_FALSE(MakePrivate(link));
  EXPECT_EQ(ModeOf(file), 0644u);
  EXPECT_FALSE(MakePrivate(folder.path("missing")));
}

}  // namespace
}  // namespace qm::platform
