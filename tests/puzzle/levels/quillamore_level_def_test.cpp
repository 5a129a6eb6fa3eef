/*
 * Checks what a level definition answers after it is loaded from XML text. GetProperty reads the
 * caption attribute and the "extraparams" text, whereas the nested properties element is reached
 * through GetProperties. Further tests cover the level number, which is parsed from the name, and
 * the rows.
 */
#include "puzzle/levels/quillamore_level_def.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/storage/xml_storage.h"

namespace qm {
namespace {

std::shared_ptr<TQuillamoreLevelDef> LoadLevel(const std::string& xml) {
  auto level = CreateObject<TQuillamoreLevelDef>();
  level->Load(LoadStorageFromText(xml));
  return level;
}

TEST(QuillamoreLevelDefTest, PropertiesAreTheCaptionAndTheExtraParameters) {
  const auto level = LoadLevel(R"(<level name="3" LevelName="Paper crane"
      extraparams="rows=5\cols = 10\broken\errors=3\hints=2\cup_time=120\LevelName=ignored">
      <properties><param name="rows" value="9"/><param name="level_points" value="300"/></properties>
    </level>)");
  struct Case {
    const char* name;
    const char* expected;
  };
  // "rows" is 5 from the extra parameters, not 9 from the properties element. The spaces around
  // "cols = 10" are trimmed, and "broken" has no equals sign and so gives empty text. The caption
  // attribute wins over the "LevelName" in the extra parameters.
  const Case cases[] = {
      {"rows", "5"},          {"COLS", "10"},     {"errors", "3"},
      {"hints", "2"},         {"cup_time", "120"}, {"LevelName", "Paper crane"},
      {"levelname", "Paper crane"}, {"level_points", ""}, {"broken", ""},
  };
  for (const Case& c : cases) {
    const Variant value = level->GetProperty(c.name);
    EXPECT_TRUE(value.IsString()) << c.name;
    EXPECT_EQ(value.AsString(), c.expected) << c.name;
  }
  // The own parameter set is reached only through GetProperties.
  EXPECT_EQ(level->GetProperties()->GetParamValue("rows", "").AsString(), "9");
  EXPECT_EQ(level->GetProperties()->GetParamValue("level_points", "").AsString(), "300");
}

TEST(QuillamoreLevelDefTest, EmptyExtraParametersAnswerEmptyTextForEveryKeyButTheCaption) {
  // An empty attribute and a missing one must behave alike.
  for (const char* extra : {R"(extraparams="")", ""}) {
    const auto level = LoadLevel(std::string("<level name=\"1\" LevelName=\"Moon\" ") + extra + "/>");
    for (const char* key : {"rows", "cols", "errors", "hints", "cup_time", "anything"}) {
      EXPECT_EQ(level->GetProperty(key), Variant(std::string())) << extra << " " << key;
    }
    EXPECT_EQ(level->GetProperty("LevelName").AsString(), "Moon");
    EXPECT_EQ(level->GetExtraParams()->GetCount(), 0);
  }
}

TEST(QuillamoreLevelDefTest, LevelNumberIsTheNameAsADecimalInteger) {
  struct Case {
    const char* name;
    int number;
  };
  // The whole name must be a number: "12a" and " 7" give 0 instead of 12 and 7. A value too large
  // for an int also gives 0, so 0 does not tell a bad name from a level named "0".
  const Case cases[] = {{"12", 12}, {"abc", 0}, {"", 0},     {"-3", -3},
                        {"12a", 0}, {" 7", 0},  {"99999999999", 0}};
  for (const Case& c : cases) {
    auto level = CreateObject<TQuillamoreLevelDef>();
    level->SetName(c.name);
    EXPECT_EQ(level->GetLevelNumber(), c.number) << "name '" << c.name << "'";
  }
}

TEST(QuillamoreLevelDefTest, RowsComeFromTheFirstRowsElementTopRowFirst) {
  const auto level = LoadLevel(R"(<level name="1" extraparams="rows=2\cols=3">
      <rows><row name="r0" cells="0a1"/><row name="r1" cells="F00"/></rows>
      <rows><row name="r2" cells="111"/></rows>
    </level>)");
  const LevelDefRowCollectionPtr rows = level->GetRows();
  // The file holds three rows in two elements; the count of 2 shows that the second element is not
  // appended.
  ASSERT_EQ(rows->GetCount(), 2);
  EXPECT_EQ(rows->GetRow(0)->GetCells(), "0a1");
  EXPECT_EQ(rows->GetRow(1)->GetCells(), "F00");
  // Without a rows element GetRows still returns a collection, an empty one, so it can be used
  // without a null check.
  EXPECT_EQ(LoadLevel(R"(<level name="1"/>)")->GetRows()->GetCount(), 0);
}

}  // namespace
}  // namespace qm
