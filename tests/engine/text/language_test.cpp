/*
 * Checks how %key% marks in a text are replaced from a string table and from macros, and where
 * that table comes from. The first tests load the table from XML text, with keys that nest, repeat
 * or refer to themselves. The file tests write a default file and a language's own file, then
 * select languages by name. The last test goes through the shared Languages() object, from which
 * FormatThousands takes its separator when the caller gives none.
 */
#include "engine/text/language.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/xml_storage.h"
#include "engine/text/number_text.h"
#include "platform/files.h"
#include "tests/support/scratch_folder.h"

namespace qm {
namespace {

// The entries collide on purpose: "replaced" occurs twice, "username" is also set as a macro by a
// test, and one entry has no name.
constexpr char kLanguage[] = R"(<language id="en" name="English">
  <strings>
    <string name="greeting">Hello</string>
    <string name="Title">  Quill  </string>
    <string name="nested">[%greeting%, %Title%]</string>
    <string name="self">x%self%</string>
    <string name="ping">ping %pong%</string>
    <string name="pong">pong %ping%</string>
    <string name="replaced">first</string>
    <string name="replaced">second</string>
    <string>no name, skipped</string>
    <string name="username">from strings</string>
  </strings>
</language>)";

class LanguageTest : public ::testing::Test {
 protected:
  // A failed assertion in SetUp keeps the test body from running, so the tests below can rely on a
  // loaded table.
  void SetUp() override { ASSERT_TRUE(languages.LoadLanguageStorage(LoadStorageFromText(kLanguage))); }
  TMultiLanguages languages;
};

TEST_F(LanguageTest, ReadsIdentityAndStrings) {
  EXPECT_EQ(languages.GetLanguageId(), "en");
  // Of two entries with the same name, the later one counts.
  EXPECT_EQ(languages.Translate("%replaced%"), "second");
}

TEST_F(LanguageTest, ExpandsKeysMarksAndNesting) {
  languages.SetLanguageMacro("username", "  Ada ");
  struct Case {
    const char* text;
    bool trim;
    const char* result;
  };
  // Marks are read from the left. "%%%greeting%%%" is "%%" for one percent sign, then "%greeting%"
  // for Hello, then "%%" for another sign. A percent sign without a partner, as in "100%", stays
  // as it is.
  const std::vector<Case> cases = {
      {"Say %greeting%!", true, "Say Hello!"},
      {"%GREETING%", true, "Hello"},  // strings ignore letter case
      {"%Title%", true, "Quill"},
      {"%Title%", false, "  Quill  "},
      {"100%", true, "100%"},
      {"50%% off", true, "50% off"},
      {"a % b", true, "a % b"},
      {"%missing%.", true, "."},
      {"%nested%", true, "[Hello,   Quill  ]"},  // inner values are not trimmed
      {"%username%", true, "  Ada "},         // macros win and are never trimmed
      {"%USERNAME%", true, "from strings"},   // macro names keep their letter case
      {"%%%greeting%%%", true, "%Hello%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languages.Translate(c.text, c.trim), c.result) << '"' << c.text << '"';
  }
}

// A key met again inside its own expansion is not expanded a second time. "%ping%" gives "ping
// %pong%", the inner key gives "pong %ping%", and there the walk stops because ping is still open.
TEST_F(LanguageTest, SelfReferenceEndsWithTheKeyLeftAsWritten) {
  EXPECT_EQ(languages.Translate("%self%"), "x%self%");
  EXPECT_EQ(languages.Translate("%ping%"), "ping pong %ping%");
}

TEST_F(LanguageTest, NestingDeeperThanTheBoundStops) {
  // chain0 -> chain1 -> ... each level doubling the text if nothing bounded it.
  std::string xml = "<l><strings>";
  // No name repeats on the way down, so the rule for self-references never applies here and only a
  // bound on depth or size can end the expansion. Without one, chain0 would grow to 2 to the power
  // of 40 dots.
  for (int i = 0; i < 40; ++i) {
    xml += "<string name=\"chain" + std::to_string(i) + "\">%chain" + std::to_string(i + 1) +
           "%%chain" + std::to_string(i + 1) + "%</string>";
  }
  xml += "<string name=\"chain40\">.</string></strings></l>";
  TMultiLanguages deep;
  ASSERT_TRUE(deep.LoadLanguageStorage(LoadStorageFromText(xml)));
  const std::string result = deep.Translate("%chain0%");
  EXPECT_LT(result.size(), 64u * 1024u);
  // A key left in the result shows that the expansion stopped before it reached chain40, whose
  // text has no key.
  EXPECT_NE(result.find("%chain"), std::string::npos);
}

TEST_F(LanguageTest, MacrosAreReplacedBySettingAgain) {
  languages.SetLanguageMacro("who", "one");
  languages.SetLanguageMacro("who", "two");
  EXPECT_EQ(languages.Translate("%who%"), "two");
}

TEST(LanguageStorage, WithoutStringTableLoadsNothing) {
  TMultiLanguages languages;
  EXPECT_FALSE(languages.LoadLanguageStorage(LoadStorageFromText("<language id=\"x\"/>")));
  EXPECT_FALSE(languages.LoadLanguageStorage(nullptr));
  // An unknown key is replaced by nothing, and this also holds when no table was ever loaded.
  EXPECT_EQ(languages.Translate("[%anything%]"), "[]");
}

// The default file comes from the current folder, a language's own file from the folder
// "Languages" of the program folder.
class LanguageFilesTest : public ::testing::Test {
 protected:
  // The process id in the language name keeps test processes that run at the same time from
  // writing the same file in the shared "Languages" folder.
  LanguageFilesTest()
      : folder_(QM_TEST_BINARY_DIR),
        cwd_(folder_.path()),
        own_language_("test_language_" + std::to_string(getpid())),
        own_file_(platform::ExecutableFolder() + "Languages/" + own_language_ + ".lng") {
    std::filesystem::create_directories(folder_.path("lang"));
    std::filesystem::create_directories(platform::ExecutableFolder() + "Languages");
  }
  // The language's own file lies outside the scratch folder, so it has to be removed separately.
  ~LanguageFilesTest() override { std::filesystem::remove(own_file_); }

  void WriteDefault(const std::string& text) { testing::WriteWholeFile(folder_.path("lang/default.lng"), text); }
  void WriteOwn(const std::string& text) { testing::WriteWholeFile(own_file_, text); }

  // The order of these members matters. cwd_ is built from the path of folder_, and own_file_ from
  // own_language_. Destruction runs backwards, so the current folder guard ends before the scratch
  // folder does.
  testing::ScratchFolder folder_;
  testing::CurrentFolderGuard cwd_;
  std::string own_language_;
  std::string own_file_;
};

TEST_F(LanguageFilesTest, DefaultFileFirstThenTheLanguagesOwn) {
  WriteDefault(R"(<lng id="base"><strings><string name="a">A</string><string name="b">B</string></strings></lng>)");
  WriteOwn(R"(<lng id="own"><strings><string name="b">own B</string></strings></lng>)");
  TMultiLanguages languages;
  EXPECT_TRUE(languages.SelectLanguage(""));
  EXPECT_EQ(languages.Translate("%a% %b%"), "A B");
  EXPECT_TRUE(languages.SelectLanguage(own_language_));
  // The own file is laid over the default one: "b" is replaced, while "a", which only the default
  // file has, stays. The id is that of the file loaded last.
  EXPECT_EQ(languages.Translate("%a% %b%"), "A own B");
  EXPECT_EQ(languages.GetLanguageId(), "own");
}

TEST_F(LanguageFilesTest, MissingOrDamagedFilesLeaveNoStrings) {
  TMultiLanguages languages;
  WriteDefault(R"(<lng><strings><string name="a">A</string></strings></lng>)");
  // The default file alone is enough for success, so a language without a file of its own still
  // gets the default strings.
  ASSERT_TRUE(languages.SelectLanguage("no_such_language"));
  EXPECT_EQ(languages.Translate("%a%"), "A");

  WriteDefault("<lng><strings><string name=");
  WriteOwn("\x01 not XML");
  EXPECT_FALSE(languages.SelectLanguage(own_language_));
  // The "a" loaded by the earlier selection is gone too: a selection that fails does not keep the
  // old table.
  EXPECT_EQ(languages.Translate("[%a%]"), "[]");
  EXPECT_FALSE(languages.LoadLanguageFile("lang/missing.lng"));
}

TEST(FormatThousands, TakesTheSeparatorFromTheLanguageUntrimmed) {
  // Without a separator in the table the digits stay ungrouped. This expects that no earlier test
  // left strings in the shared object.
  EXPECT_EQ(FormatThousands(1234567), "1234567");
  ASSERT_TRUE(Languages().LoadLanguageStorage(LoadStorageFromText(
      "<l><strings><string name=\"thousand_separator\"> . </string></strings></l>")));
  EXPECT_EQ(FormatThousands(-1234567), "-1 . 234 . 567");
  ASSERT_TRUE(Languages().LoadLanguageStorage(LoadStorageFromText(
      "<l><strings><string name=\"thousand_separator\"> </string></strings></l>")));
  EXPECT_EQ(FormatThousands(1234567), "1 234 567");
  // The shared table outlives this test, so a separator left in it would change later calls that
  // pass none.
  Languages().ClearStrings();
}

}  // namespace
}  // namespace qm
