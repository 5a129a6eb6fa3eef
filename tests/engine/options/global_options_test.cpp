/*
 * Checks the options file through its whole life: absent, written, read by a later run, damaged
 * and unwritable. A second TGlobalOptions on the same file name plays the part of the next run, so
 * what it answers must have come from disk. Most tests use one key and compare either the
 * decrypted text or the values read back.
 */
#include "engine/options/global_options.h"

#include <filesystem>

#include "engine/storage/cipher.h"
#include "tests/engine/options/options_fixture.h"

namespace qm {
namespace {

using GlobalOptionsFile = testing::DataFolderTest;

constexpr char kKey[] = "testoptionskey0123456z";

TEST_F(GlobalOptionsFile, FirstStartHasNoOptionsAndTheFirstWriteCreatesTheFile) {
  TGlobalOptions options("options.dat", kKey);
  EXPECT_EQ(options.Get("MusicVolume"), "");
  // Reading an option must not create the file.
  EXPECT_FALSE(std::filesystem::exists(DataPath("options.dat")));
  ASSERT_TRUE(options.Set("MusicVolume", "80"));
  ASSERT_TRUE(options.Set("FullScreenMode", "yes"));
  const std::string text = testing::ReadWholeFile(DataPath("options.dat"));
  // With fewer than two characters the subtraction below would wrap around and substr would throw.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  // The first character that is no uppercase hex digit must be the carriage return at the end, so
  // the encrypted text is a single line.
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), text.size() - 2);
  EXPECT_EQ(DecryptHexText(text, kKey),
            "<options><MusicVolume>80</MusicVolume><FullScreenMode>yes</FullScreenMode></options>");
}

TEST_F(GlobalOptionsFile, ASavedFileReadsBackInTheNextRun) {
  // The temporary object is gone after this statement, so the value can reach the next one only
  // through the file. The umlauts check text beyond ASCII.
  ASSERT_TRUE(TGlobalOptions("options.dat", kKey).Set("ShowHints", "Grüße"));
  TGlobalOptions next_run("options.dat", kKey);
  EXPECT_EQ(next_run.Get("ShowHints"), "Grüße");
  EXPECT_EQ(next_run.Get("WideScreenMode"), "");
  ASSERT_TRUE(next_run.Set("ShowHints", "no"));
  EXPECT_EQ(TGlobalOptions("options.dat", kKey).Get("ShowHints"), "no");
}

TEST_F(GlobalOptionsFile, AnotherKeyOrADamagedFileStartsFromDefaultsAndIsOverwritten) {
  // In order: a valid document under another key, text that is not hexadecimal, a document cut off
  // in the middle, and decrypted text without an element.
  const std::string damaged[] = {
      EncryptToHexText("<options><SoundVolume>5</SoundVolume></options>", "anotherkey"),
      "not hexadecimal at all",
      EncryptToHexText("<options><SoundVolume>5</Sound", kKey),
      EncryptToHexText("no element here", kKey),
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    testing::WriteWholeFile(DataPath("options.dat"), text);
    TGlobalOptions options("options.dat", kKey);
    EXPECT_EQ(options.Get("SoundVolume"), "");
    ASSERT_TRUE(options.Set("SoundVolume", "60"));
    // A third reader shows that the damaged content was really replaced on disk.
    EXPECT_EQ(TGlobalOptions("options.dat", kKey).Get("SoundVolume"), "60");
  }
}

TEST_F(GlobalOptionsFile, AnEmptyKeyStoresPlainXml) {
  ASSERT_TRUE(TGlobalOptions("plain.dat", "").Set("A", "1"));
  EXPECT_EQ(testing::ReadWholeFile(DataPath("plain.dat")), "<options><A>1</A></options>\r\n");
}

TEST_F(GlobalOptionsFile, SetAnswersFalseWhenTheFileCannotBeWritten) {
  TGlobalOptions options("options.dat", kKey);
  ASSERT_TRUE(options.Set("MusicVolume", "10"));
  std::filesystem::remove(DataPath("options.dat"));
  // A folder under the file's name makes the next write fail.
  std::filesystem::create_directory(DataPath("options.dat"));
  EXPECT_FALSE(options.Set("MusicVolume", "20"));
  EXPECT_EQ(options.Get("MusicVolume"), "20");  // kept in memory for the run
}

TEST_F(GlobalOptionsFile, TheProcessWideOptionsUseOptionsDat) {
  ASSERT_TRUE(SetGlobalOption("WideScreenMode", "yes"));
  EXPECT_EQ(GetGlobalOption("WideScreenMode"), "yes");
  EXPECT_TRUE(std::filesystem::exists(DataPath(kOptionsFileName)));
}

}  // namespace
}  // namespace qm
