/*
 * Checks the conversion of text to and from single-byte code pages, and the creation of missing
 * folders along a path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/force_folders.h"
#include "engine/storage/text_encoding.h"
#include "tests/support/scratch_folder.h"

namespace qm {
namespace {

TEST(AnsiText, UnicodeTextIsConvertedToWindows1252WithQuestionMarksForTheRest) {
  EXPECT_EQ(WideToAnsiText("café €"), "caf\xE9 \x80");
  EXPECT_EQ(WideToAnsiText("Привет"), "??????");
  // A lone FF byte is not valid UTF-8 and becomes one question mark. The literal is split so that
  // b is not read as part of the escape.
  EXPECT_EQ(WideToAnsiText("a\xFF" "b"), "a?b");
  EXPECT_EQ(CodePageToUtf8("caf\xE9 \x80", kAnsiCodePage), "café €");
}

TEST(ForceFolders, CreatesEveryMissingLevelAndAcceptsWhatExists) {
  testing::ScratchFolder folder;
  EXPECT_TRUE(ForceFolders(folder.path("a/b\\c/")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path("a/b/c")));
  EXPECT_TRUE(ForceFolders(folder.path("a/b")));
  EXPECT_TRUE(ForceFolders("ab"));  // too short to be a folder of its own
  testing::WriteWholeFile(folder.path("file"), "x");
  // A file standing where a folder is needed gives false; only the empty name throws.
  EXPECT_FALSE(ForceFolders(folder.path("file/sub")));
  EXPECT_THROW(ForceFolders(""), std::invalid_argument);
}

}  // namespace
}  // namespace qm
