/*
 * Builds levels and level lists as XML text and compares what CheckLevelText and
 * CheckLevelListText report with the exact words expected. Single levels go to the checker
 * straight from memory, while the list tests write them into a scratch folder, where the checker
 * has to find them through the file names in the list. Problems are compared by wording and by
 * order, so rewording or reordering a message in the checker means changing it here too.
 */
#include "tools/nonogram_checker/level_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch_folder.h"

namespace qm::tools {
namespace {

// Rows are named r0, r1 and so on, counting from 0 as the checker's messages do. Both arguments go
// into attributes unescaped, so they must not contain quotes or other XML markup.
std::string LevelXml(const std::string& extraparams, const std::vector<std::string>& rows) {
  std::string xml = "<level name=\"1\" LevelName=\"Test\" extraparams=\"" + extraparams +
                    "\"><rows>";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    xml += "<row name=\"r" + std::to_string(r) + "\" cells=\"" + rows[r] + "\"/>";
  }
  return xml + "</rows></level>";
}

// The 2 in row 1 is a second colour, so the fit level also shows that colours other than 1 are
// accepted.
const std::vector<std::string> kHeart = {"01010", "12111", "11111", "01110", "00100"};
// Each doubled backslash is one backslash in the text, which separates the key=value pairs.
const char* const kFive = "rows=5\\cols=5\\errors=3\\hints=1\\cup_time=60";

// The first problem, or "ok".
std::string Verdict(const LevelReport& report) {
  // front() needs at least one element, so this relies on a report that is not Ok holding a
  // problem.
  return report.Ok() ? "ok" : report.problems.front();
}

TEST(LevelCheck, RefusesWhatTheBoardCannotShowFaithfully) {
  struct Case {
    const char* what;
    std::string xml;
    std::string verdict;
  };
  // In the level that is not unique, each row and column has a single run of 1, so the opposite
  // diagonal fits as well and all four cells differ. In the one that needs a guess, a run of 2 in
  // 4 cells can start at 0, 1 or 2, and no cell lies in all three placements. A run of 1 settles
  // even less, so all 16 cells stay open.
  const std::vector<Case> cases = {
      {"a fit level", LevelXml(kFive, kHeart), "ok"},
      {"keys in any letter case", LevelXml("ROWS=5\\Cols=5\\errors=3\\hints=1\\cup_time=60", kHeart),
       "ok"},
      {"one row too few", LevelXml(kFive, {"01010", "12111", "11111", "01110"}),
       "holds 4 rows, \"rows\" says 5"},
      {"a row too long", LevelXml(kFive, {"01010", "121110", "11111", "01110", "00100"}),
       "row 1 has 6 characters, \"cols\" says 5"},
      {"a colour past 5", LevelXml(kFive, {"01010", "16111", "11111", "01110", "00100"}),
       "row 1 holds \"6\"; only \"0\" to \"5\" are allowed"},
      {"a letter code", LevelXml(kFive, {"01010", "1a111", "11111", "01110", "00100"}),
       "row 1 holds \"a\"; only \"0\" to \"5\" are allowed"},
      {"no size", LevelXml("errors=3\\hints=1\\cup_time=60", kHeart),
       "\"rows\" is not a whole number above 0"},
      {"a size of 0", LevelXml("rows=5\\cols=0\\errors=3\\hints=1\\cup_time=60", kHeart),
       "\"cols\" is not a whole number above 0"},
      {"errors that read as none", LevelXml("rows=5\\cols=5\\errors=two\\hints=1\\cup_time=60", kHeart),
       "\"errors\" is not a whole number of 0 or more"},
      {"not unique", LevelXml("rows=2\\cols=2\\errors=3\\hints=1\\cup_time=60", {"10", "01"}),
       "is not unique: a second solution differs at row/col 0/0, 0/1, 1/0, 1/1"},
      {"needs a guess",
       LevelXml("rows=4\\cols=4\\errors=3\\hints=1\\cup_time=60", {"0011", "0011", "1100", "1000"}),
       "needs a guess: line logic leaves 16 cells open"},
      {"not a level", "<levels/>", "the root element is \"levels\", not \"level\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Verdict(CheckLevelText(c.xml)), c.verdict) << c.what;
  }
  // rfind with position 0 matches only at the start, so the rest of the message is left free.
  EXPECT_EQ(Verdict(CheckLevelText("<level")).rfind("the XML is malformed", 0), 0u);
  EXPECT_EQ(Verdict(CheckLevelText("")), "the document has no element");
}

TEST(LevelCheck, ReportsEveryFaultOfAPicture) {
  // One picture with three faults: too few rows, a short row 0 and a wrong colour in row 1. The
  // five 7s of that row give a single problem, not five.
  const LevelReport report = CheckLevelText(LevelXml(kFive, {"0101", "77777"}));
  EXPECT_EQ(report.problems,
            (std::vector<std::string>{"holds 2 rows, \"rows\" says 5",
                                      "row 0 has 4 characters, \"cols\" says 5",
                                      "row 1 holds \"7\"; only \"0\" to \"5\" are allowed"}));
}

class LevelListCheck : public ::testing::Test {
 protected:
  // The parent folders have to exist first, because ofstream creates files but no directories. The
  // stream is a temporary, so the file is flushed and closed before the checker reads it.
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder_.path(name)).parent_path());
    std::ofstream(folder_.path(name)) << text;
  }
  // An empty file name leaves the filename parameter out altogether, while an empty level is still
  // written as an empty attribute.
  static std::string Entry(const std::string& level, const std::string& file) {
    std::string entry = "<level level=\"" + level + "\"><properties>";
    if (!file.empty()) entry += "<param name=\"filename\" value=\"" + file + "\"/>";
    return entry + "<param name=\"DisplayName\" value=\"x\"/></properties></level>";
  }

  // GoogleTest creates a new fixture for each test, so files written by one test are not seen
  // through another's folder.
  testing::ScratchFolder folder_;
};

TEST_F(LevelListCheck, FollowsEachEntryToItsFileBelowTheRoot) {
  Write("data/levels/heart.xml", LevelXml(kFive, kHeart));
  // Zero errors and zero hints are allowed, unlike a size of 0.
  Write("data/levels/twins.xml", LevelXml("rows=1\\cols=2\\errors=0\\hints=0\\cup_time=9", {"12"}));
  // A main screen holding the list further down.
  const std::string list = "<screen><levels>" + Entry("japan_1", "data\\levels\\heart.xml") +
                           Entry("japan_2", "data/levels/twins.xml") + "</levels></screen>";
  // One entry separates its path with backslashes and the other with slashes; both must lead to a
  // file below the folder given here.
  const ListReport report = CheckLevelListText(list, folder_.path());
  EXPECT_TRUE(report.problems.empty());
  // ASSERT ends the test here if the count is wrong, since the indexing below would otherwise run
  // past the end.
  ASSERT_EQ(report.levels.size(), 2u);
  EXPECT_TRUE(report.levels[0].Ok());
  EXPECT_TRUE(report.levels[1].Ok());
  EXPECT_EQ(report.levels[0].rows, 5);
  EXPECT_TRUE(report.Ok());
}

TEST_F(LevelListCheck, RefusesEntriesThatDoNotLeadToAFitLevel) {
  Write("data/bad.xml", LevelXml("rows=2\\cols=2\\errors=0\\hints=0\\cup_time=9", {"10", "01"}));
  // Entry 0 names a missing file, entry 1 names none, entry 2 has an empty level and entry 3
  // repeats the level of entry 0.
  const std::string list = "<levels>" + Entry("a", "data\\missing.xml") + Entry("b", "") +
                           Entry("", "data\\bad.xml") + Entry("a", "data\\bad.xml") + "</levels>";
  const ListReport report = CheckLevelListText(list, folder_.path());
  EXPECT_FALSE(report.Ok());
  EXPECT_EQ(report.problems, (std::vector<std::string>{"entry 1 \"b\" has no \"filename\"",
                                                       "entry 2 \"\" has no \"level\"",
                                                       "entry 3 \"a\" is listed twice"}));
  // Four entries give three level reports: entry 1 has no file to read, but entries 2 and 3 are
  // still checked despite their own problems. A file that cannot be read counts as a problem of
  // its level, not of the list.
  ASSERT_EQ(report.levels.size(), 3u);
  EXPECT_EQ(report.levels[0].problems, (std::vector<std::string>{"cannot be read"}));
  EXPECT_EQ(Verdict(report.levels[1]).rfind("is not unique", 0), 0u);

  EXPECT_EQ(CheckLevelListText("<screen/>", folder_.path()).problems,
            (std::vector<std::string>{"holds no \"levels\" element"}));
  EXPECT_EQ(CheckLevelListText("<levels/>", folder_.path()).problems,
            (std::vector<std::string>{"lists no level"}));
}

}  // namespace
}  // namespace qm::tools
