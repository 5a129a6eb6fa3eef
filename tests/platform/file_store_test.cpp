/*
 * Exercises the file functions on real files in a scratch folder: atomic replacement, whole-file
 * reading, and creating or narrowing private files and folders. Each test prepares entries with
 * chosen contents and mode bits, calls one function, and then looks at the bytes, the modes and
 * the number of entries left. Mode checks go through ModeOf, and leftover temporaries are found by
 * counting with EntriesIn or by name.
 */
#include "platform/file_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace qm::platform {
namespace {

using qm::testing::ReadWholeFile;
using qm::testing::ScratchFolder;

// Keeps the nine permission bits and drops the file type. It follows links, and a path that cannot
// be read gives 0 because the struct starts zeroed.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

// Counts direct entries, names with a leading dot included, so a forgotten hidden temporary raises
// the number.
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
  // The length is given because the text holds a zero byte: 3 + 1 + 4 = 8. Built from the bare
  // literal, the string would end after "new".
  ASSERT_TRUE(WriteFileAtomically(file, std::string("new\0text", 8)));
  EXPECT_EQ(ReadWholeFile(file), std::string("new\0text", 8));
  // The old file was 0666, so 0600 shows that its mode is not carried over.
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
  ASSERT_TRUE(WriteFileAtomically(file, ""));
  EXPECT_EQ(ReadWholeFile(file), "");
}

// What writes killed before their rename left: files named like the writer's own temporaries
// of the same target go with the next successful write, anything else stays.
TEST(AtomicFileWrite, ASuccessfulWriteRemovesTheTemporariesOfKilledWrites) {
  ScratchFolder folder;
  const std::string file = folder.path("options.dat");
  // The pattern is a dot, the target's name, another dot and exactly six letters or digits.
  const char* stale[] = {".options.dat.Ab3dE9", ".options.dat.zzzzzz", ".options.dat.000000"};
  // Each name misses the pattern in one respect: three, seven or five characters at the end, a
  // hyphen, another target, no leading dot, an X for the second dot, or one dot too many.
  const char* kept[] = {".options.dat.tmp",    ".options.dat.ABCDEFG", ".options.dat.ABC-EF",
                        ".other.dat.ABCDEF",   "options.dat.ABCDEF",   ".options.dat.ABCDE",
                        ".options.datXABCDEF", "..options.dat.ABCDEF"};
  for (const char* name : stale) qm::testing::WriteWholeFile(folder.path(name), "left by a kill");
  for (const char* name : kept) qm::testing::WriteWholeFile(folder.path(name), "someone else's");
  // "Folder" and "Link01" are six characters long and fit the pattern, so what spares these two is
  // that they are not regular files.
  std::filesystem::create_directory(folder.path(".options.dat.Folder"));
  std::filesystem::create_symlink(folder.path("options.dat.ABCDEF"), folder.path(".options.dat.Link01"));

  ASSERT_TRUE(WriteFileAtomically(file, "saved"));
  EXPECT_EQ(ReadWholeFile(file), "saved");
  for (const char* name : stale) EXPECT_FALSE(std::filesystem::exists(folder.path(name))) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(folder.path(name))) << name;
  EXPECT_TRUE(std::filesystem::is_directory(folder.path(".options.dat.Folder")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path(".options.dat.Link01")));
}

TEST(AtomicFileWrite, AFailedWriteReportsFalseAndKeepsWhatWasThere) {
  ScratchFolder folder;
  // A folder in the file's place cannot be replaced by a file (also not by root).
  std::filesystem::create_directory(folder.path("busy"));
  qm::testing::WriteWholeFile(folder.path("busy/inner"), "kept");
  EXPECT_FALSE(WriteFileAtomically(folder.path("busy"), "text"));
  EXPECT_EQ(ReadWholeFile(folder.path("busy/inner")), "kept");
  // One entry means that the failed write also took its own temporary away.
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
  EXPECT_FALSE(WriteFileAtomically(folder.path("missing/file"), "text"));
  EXPECT_FALSE(WriteFileAtomically(folder.path(), "text"));
}

// The owner's own choice to make a file or a folder read-only holds for the program too.
// Root writes whatever the mode bits say, so there only the modes are checked.
TEST(AtomicFileWrite, ReadOnlyFilesAndFoldersAreNotWritten) {
  ScratchFolder folder;
  const std::string file = folder.path("kept.dat");
  qm::testing::WriteWholeFile(file, "read only");
  ::chmod(file.c_str(), 0400);
  const std::string locked = folder.path("locked");
  std::filesystem::create_directory(locked);
  ::chmod(locked.c_str(), 0500);
  if (::geteuid() == 0) GTEST_SKIP() << "root is not stopped by the mode bits";
  // The folder is still writable here, and a rename over a 0400 file would succeed, so the refusal
  // has to come from looking at the file's own mode.
  EXPECT_FALSE(WriteFileAtomically(file, "new"));
  EXPECT_EQ(ReadWholeFile(file), "read only");
  EXPECT_EQ(ModeOf(file), 0400u);
  EXPECT_FALSE(WriteFileAtomically(locked + "/new.dat", "new"));
  EXPECT_EQ(EntriesIn(locked), 0u);
  ::chmod(locked.c_str(), 0700);  // so that the scratch folder can go
}

TEST(WholeFileRead, GivesTheBytesOfRegularFilesOnly) {
  ScratchFolder folder;
  qm::testing::WriteWholeFile(folder.path("f"), std::string("a\0b", 3));
  // The unqualified name is the test helper brought in above; the qualifier picks the function
  // under test.
  EXPECT_EQ(platform::ReadWholeFile(folder.path("f")), std::string("a\0b", 3));
  EXPECT_EQ(platform::ReadWholeFile(folder.path("missing")), std::nullopt);
  EXPECT_EQ(platform::ReadWholeFile(folder.path()), std::nullopt);
}

TEST(PrivateFolders, AreCreatedForTheUserOnlyAndExistingOnesAreAccepted) {
  ScratchFolder folder;
  const std::string sub = folder.path("data");
  ASSERT_TRUE(CreatePrivateFolder(sub));
  EXPECT_EQ(ModeOf(sub), 0700u);
  // A second call finds the folder in place and still reports success; a plain file of that name,
  // or a missing parent, does not.
  EXPECT_TRUE(CreatePrivateFolder(sub));
  qm::testing::WriteWholeFile(folder.path("file"), "x");
  EXPECT_FALSE(CreatePrivateFolder(folder.path("file")));
  EXPECT_FALSE(CreatePrivateFolder(folder.path("no/such")));
}

TEST(PrivateFolders, MakePrivateTakesOnlyTheRightsOfTheGroupAndOthers) {
  ScratchFolder folder;
  // In each row "after" is before & 0700: 0555 becomes 0500 and 0200 stays 0200, so the owner
  // gains no right that was missing.
  const struct {
    bool is_folder;
    mode_t before, after;
  } cases[] = {
      {true, 0777, 0700}, {true, 0750, 0700}, {true, 0500, 0500}, {true, 0555, 0500},
      {true, 0700, 0700}, {false, 0666, 0600}, {false, 0644, 0600}, {false, 0400, 0400},
      {false, 0444, 0400}, {false, 0200, 0200},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = folder.path("entry" + std::to_string(n++));
    if (c.is_folder) {
      std::filesystem::create_directory(path);
    } else {
      qm::testing::WriteWholeFile(path, "x");
    }
    ::chmod(path.c_str(), c.before);
    EXPECT_TRUE(MakePrivate(path)) << path;
    EXPECT_EQ(ModeOf(path), c.after) << std::oct << c.before << (c.is_folder ? " folder" : " file");
    ::chmod(path.c_str(), 0700);
  }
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
  // chmod follows links, so narrowing through the link would turn the target's 0644 into 0600.
  EXPECT_FALSE(MakePrivate(link));
  EXPECT_EQ(ModeOf(file), 0644u);
  EXPECT_FALSE(MakePrivate(folder.path("missing")));
}

}  // namespace
}  // namespace qm::platform
