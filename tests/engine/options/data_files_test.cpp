/*
 * Checks where the data folder lies, which rights it has, and how files in it are saved, loaded
 * and moved aside. The tests work on real files, mostly through a fixture that points
 * XDG_DATA_HOME at a scratch folder. GetDataFolder and a save both create the folders, so a test
 * that places files there by hand first calls one of them or creates the folders itself. One test
 * kills a saving child process again and again to show that a save replaces a file as a whole.
 */
#include "engine/options/data_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/options/app_folders.h"
#include "tests/engine/options/options_fixture.h"

namespace qm {
namespace {

using DataFolders = testing::DataFolderTest;
using testing::ReadWholeFile;

mode_t ModeOf(const std::string& path) {
  // Zeroed first, so a failing stat gives mode 0, which matches none of the expected modes.
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 0777;
}

TEST_F(DataFolders, AreMakerThenProductUnderTheUsersDataFolderAndPrivate) {
  EXPECT_EQ(GetDataFolder(), DataPath());
  EXPECT_EQ(ModeOf(BasePath("Orvantica")), 0700u);
  EXPECT_EQ(ModeOf(DataPath()), 0700u);
  // The second call finds both folders already there and must give the same answer.
  EXPECT_EQ(GetDataFolder(), DataPath());
}

TEST(DataFolderRights, FoldersOpenedToEveryoneBeforeAreMadePrivate) {
  testing::ScratchFolder base;
  testing::EnvironmentGuard xdg("XDG_DATA_HOME", base.path());
  const std::string product = base.path("Orvantica/Quillamore");
  std::filesystem::create_directories(product);
  ::chmod(base.path("Orvantica").c_str(), 0777);
  ::chmod(product.c_str(), 0777);
  EXPECT_EQ(GetDataFolder(), product + "/");
  EXPECT_EQ(ModeOf(base.path("Orvantica")), 0700u);
  EXPECT_EQ(ModeOf(product), 0700u);
}

TEST_F(DataFolders, WithoutTheMakersFolderTheAnswerIsTheBaseFolder) {
  // A plain file holding the name keeps the folder from being created, even for root.
  testing::WriteWholeFile(BasePath("Orvantica"), "a file in the way");
  EXPECT_EQ(GetDataFolder(), BasePath());
}

TEST(DataFolderBase, IsTheHomeDataFolderWhenTheVariableIsUnsetOrRelative) {
  testing::ScratchFolder home;
  testing::EnvironmentGuard home_guard("HOME", home.path());
  // The XDG convention has relative paths in this variable ignored.
  for (const char* xdg : {"", "relative/share"}) {
    testing::EnvironmentGuard xdg_guard("XDG_DATA_HOME", xdg);
    EXPECT_EQ(GetDataFolder(), home.path(".local/share/Orvantica/Quillamore/")) << xdg;
  }
  ASSERT_EQ(GetAppFolder().back(), '/');
  // Compares the folders themselves, so a trailing slash or a symbolic link in either path makes
  // no difference.
  EXPECT_TRUE(std::filesystem::equivalent(GetAppFolder(), QM_TEST_BINARY_DIR));
}

TEST(TextFileLines, EndEveryLineWithCarriageReturnAndLineFeed) {
  // A lone line feed, a lone carriage return and the pair each count as one line end. A missing
  // last end is added, a present one is not doubled, and empty lines survive.
  const struct {
    const char* text;
    const char* lines;
  } cases[] = {
      {"", ""},          {"abc", "abc\r\n"},       {"abc\r\n", "abc\r\n"},
      {"a\nb", "a\r\nb\r\n"}, {"a\rb\r", "a\r\nb\r\n"}, {"a\n\n", "a\r\n\r\n"},
      {"\r\n", "\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(AsCrLfLines(c.text), c.lines) << '"' << c.text << '"';
}

TEST_F(DataFolders, SavedFilesArePrivateAndReadBackAsLines) {
  // Nothing has created the data folder yet, so the save has to do it.
  ASSERT_TRUE(SaveDataFile("0A1B\n2C", "scores.dat"));
  EXPECT_EQ(ReadWholeFile(DataPath("scores.dat")), "0A1B\r\n2C\r\n");
  EXPECT_EQ(ModeOf(DataPath("scores.dat")), 0600u);
  EXPECT_EQ(LoadDataFile("scores.dat"), "0A1B\r\n2C\r\n");
  // Line ends are also converted on loading, for files that were not written by SaveDataFile.
  testing::WriteWholeFile(DataPath("unix.txt"), "a\nb");
  EXPECT_EQ(LoadDataFile("unix.txt"), "a\r\nb\r\n");
  EXPECT_EQ(LoadDataFile("missing.dat"), "");
}

TEST_F(DataFolders, AFailedSaveAnswersFalseAndKeepsThePreviousFile) {
  ASSERT_TRUE(SaveDataFile("old", "users.dat"));
  // A folder that holds the target name cannot be replaced by a file.
  std::filesystem::create_directory(DataPath("blocked.dat"));
  EXPECT_FALSE(SaveDataFile("new", "blocked.dat"));
  EXPECT_FALSE(SaveDataFile("new", "no/such/folder.dat"));
  EXPECT_EQ(LoadDataFile("users.dat"), "old\r\n");
}

TEST_F(DataFolders, DamagedFilesAreMovedAsideUnderFreeNamesAndNoKeptCopyIsReplaced) {
  // Creates the folder that the files below are placed in directly.
  ASSERT_EQ(GetDataFolder(), DataPath());
  // The explicit length of 15 keeps the final zero byte. The literal is split because the "f" of
  // "first" would otherwise be read as another hex digit of \xFF.
  const std::string first("\x01\xFF" "first\r\nbytes\0", 15);
  testing::WriteWholeFile(DataPath("users.dat"), first);
  EXPECT_EQ(MoveDataFileAside("users.dat"), "users.dat.damaged");
  EXPECT_FALSE(std::filesystem::exists(DataPath("users.dat")));
  EXPECT_EQ(ReadWholeFile(DataPath("users.dat.damaged")), first);

  // A name taken by anything, even an empty folder, is passed over.
  std::filesystem::create_directory(DataPath("users.dat.damaged-2"));
  testing::WriteWholeFile(DataPath("users.dat"), "second");
  // The plain ".damaged" name and "-2" are both taken, so the search ends at "-3".
  EXPECT_EQ(MoveDataFileAside("users.dat"), "users.dat.damaged-3");
  EXPECT_EQ(ReadWholeFile(DataPath("users.dat.damaged")), first);
  EXPECT_EQ(ReadWholeFile(DataPath("users.dat.damaged-3")), "second");

  // A folder in the place of a data file is moved the same way, together with its content.
  std::filesystem::create_directory(DataPath("scores.dat"));
  testing::WriteWholeFile(DataPath("scores.dat/inside"), "kept");
  EXPECT_EQ(MoveDataFileAside("scores.dat"), "scores.dat.damaged");
  EXPECT_EQ(ReadWholeFile(DataPath("scores.dat.damaged/inside")), "kept");
}

TEST_F(DataFolders, AFileThatCannotBeMovedAsideStaysAsItWas) {
  ASSERT_EQ(GetDataFolder(), DataPath());
  EXPECT_EQ(MoveDataFileAside("missing.dat"), std::nullopt);
  // Any copy name is longer than a file name may be, for every user, root included.
  const std::string longest(250, 'p');
  // With the eight characters of ".damaged" the name would have 258, and the usual limit is 255.
  testing::WriteWholeFile(DataPath(longest), "progress");
  EXPECT_EQ(MoveDataFileAside(longest), std::nullopt);
  EXPECT_EQ(ReadWholeFile(DataPath(longest)), "progress");
}

TEST(AppFiles, AreWrittenIntoTheProgramFolder) {
  // The program folder is shared between runs, so the process id keeps simultaneous runs apart,
  // and the test removes its file at the end.
  const std::string name = "app-file-test-" + std::to_string(::getpid()) + ".txt";
  ASSERT_TRUE(SaveAppFile("line", name));
  const std::string path = GetAppFolder() + name;
  EXPECT_EQ(ReadWholeFile(path), "line\r\n");
  EXPECT_EQ(ModeOf(path), 0600u);
  std::filesystem::remove(path);
}

// A child process saves the file again and again, alternating two texts, and is killed at a
// random moment; whatever the moment, the file holds one of the two texts complete.
TEST_F(DataFolders, AKillInTheMiddleOfASaveLeavesTheOldOrTheNewFile) {
  // The texts differ in both letter and length, so a mixed or shortened file equals neither.
  const std::string old_text(300000, 'o');
  const std::string new_text(200000, 'n');
  const std::string old_file = AsCrLfLines(old_text), new_file = AsCrLfLines(new_text);
  // Saved before the first fork, so that a child killed before its first save still leaves a
  // complete file.
  ASSERT_TRUE(SaveDataFile(old_text, "profile.dat"));
  // The fixed seed repeats the same delays in every run, though scheduling still shifts the exact
  // moment of the kill.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay_us(0, 15000);
  for (int round = 0; round < 60; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, so it cannot run the parent's checks or the fixture's
      // clean-up.
      for (;;) {
        SaveDataFile(new_text, "profile.dat");
        SaveDataFile(old_text, "profile.dat");
      }
    }
    ::usleep(static_cast<useconds_t>(delay_us(random)));
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone before the file is read, and leaves no zombie behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string content = ReadWholeFile(DataPath("profile.dat"));
    // A plain truth check with the size as message keeps a failure from printing hundreds of
    // thousands of characters.
    ASSERT_TRUE(content == old_file || content == new_file)
        << "round " << round << ": " << content.size() << " bytes";
  }
  // Kills between a temporary file and its rename leave that file; the next save clears them.
  ASSERT_TRUE(SaveDataFile(new_text, "profile.dat"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(DataPath())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"profile.dat"});
}

// The data folder and its files lose only the rights of the group and others: what the owner
// made read-only stays so, and a save there answers false. Root writes whatever the mode
// bits say, so there only the modes are checked.
TEST_F(DataFolders, WhatTheOwnerMadeReadOnlyStaysReadOnly) {
  std::filesystem::create_directories(DataPath());
  testing::WriteWholeFile(DataPath("users.dat"), "old\r\n");
  ::chmod(DataPath("users.dat").c_str(), 0440);
  ::chmod(DataPath().c_str(), 0550);
  EXPECT_EQ(GetDataFolder(), DataPath());
  // From 0550 only the group's bits are cleared, and the owner's missing write bit is not added.
  EXPECT_EQ(ModeOf(DataPath()), 0500u);
  if (::geteuid() != 0) {
    EXPECT_FALSE(SaveDataFile("new", "users.dat"));
    // This file does not exist yet, so here it is the folder's mode that refuses the save.
    EXPECT_FALSE(SaveDataFile("new", "other.dat"));
    ::chmod(DataPath().c_str(), 0700);
    // In a writable folder a rename could replace even a read-only file, so the save has to
    // respect the mode of the file itself.
    EXPECT_FALSE(SaveDataFile("new", "users.dat")) << "the file itself is read-only";
    // The group's read bit is gone although no save succeeded.
    EXPECT_EQ(ModeOf(DataPath("users.dat")), 0400u);
    EXPECT_EQ(LoadDataFile("users.dat"), "old\r\n");
  }
  ::chmod(DataPath().c_str(), 0700);  // so that the scratch folder can go
}

}  // namespace
}  // namespace qm
