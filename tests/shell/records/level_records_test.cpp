/*
 * Checks the level records: tables named in a definition string, holding one record per level with
 * named values kept as text. The plain tests work in memory, making records through GetLevelRecord
 * and reading them back through the typed getters. The file tests use the PlayerFilesTest fixture
 * to write an enciphered file, load it, save it and read the result again. The definition decides
 * which tables exist, so neither a lookup nor a file can add one.
 */
#include "shell/records/level_records.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shell/shell_test_support.h"

namespace qm {
namespace {

using LevelRecordFiles = testing::PlayerFilesTest;

// Each level_record_table group defines one table. The mixed case of "Points" matters, because the
// tests ask for it as "points" and "POINTS".
constexpr char kTwoTables[] = "\\level_record_table={name=time}\\level_record_table={name=Points}";

// Mixes what Load must keep with what it must drop: level 3 appears twice with different values,
// "abc" is no level number, and the table "unknown" is not in kTwoTables.
const char kFullFile[] =
    R"(<highscores><levelrecordtables>)"
    R"(<levelrecordtable name="time"><levelrecords>)"
    R"(<levelrecord name="3"><params><param name="best" value="41"/></params></levelrecord>)"
    R"(<levelrecord name="3"><params><param name="best" value="99"/></params></levelrecord>)"
    R"(<levelrecord name="abc"><params/></levelrecord>)"
    R"(</levelrecords></levelrecordtable>)"
    R"(<levelrecordtable name="unknown"><levelrecords><levelrecord name="1"/></levelrecords></levelrecordtable>)"
    R"(</levelrecordtables></highscores>)";

TEST(LevelRecords, KeepNamedValuesAsTextAndReadThemBackAsNumbers) {
  const auto records = CreateObject<TLevelRecords>(kTwoTables);
  const LevelRecordPtr record = records->GetLevelRecord(nullptr, "points", 12);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetName(), "12");
  EXPECT_EQ(record->GetLevelNumber(), 12);

  // The last argument decides whether a missing value is stored. With true the default 0 is
  // written as the text "0"; with false the caller gets 5 but no "moves" value is made.
  EXPECT_EQ(record->GetIntParam("stars", 0, true), 0);
  EXPECT_EQ(record->GetParams()->GetParamValue("stars", Variant()), Variant("0"));
  EXPECT_EQ(record->GetIntParam("moves", 5, false), 5);
  EXPECT_EQ(record->GetParams()->FindParam("moves"), nullptr);
  EXPECT_EQ(record->GetStrParam("rank", "B", true), "B");
  // "B" was stored by the call before, so the new default "C" is ignored.
  EXPECT_EQ(record->GetStrParam("rank", "C", true), "B");

  record->SetIntParam("time", -42);
  EXPECT_EQ(record->GetParams()->GetParamValue("time", Variant()), Variant("-42"));
  // Replaces the number with a text that cannot be parsed, so the integer getter must fall back to
  // its default of 7.
  record->SetStrParam("time", "fast");
  EXPECT_EQ(record->GetIntParam("time", 7, true), 7) << "a text that is not a number";

  // Values passed for an existing record are merged into it, and an entry with an empty name is
  // skipped.
  auto params = CreateObject<TParamCollection>();
  params->SetParam("best", Variant(30));
  params->SetParam("", Variant("no name"));
  EXPECT_EQ(records->GetLevelRecord(params, "POINTS", 12), record) << "the same record, updated";
  EXPECT_EQ(record->GetIntParam("best", -1, false), 30);
  EXPECT_EQ(record->GetParams()->FindParam(""), nullptr);
}

// The table count stays at 2 after asking for "nowhere". FindRecord is called twice because a
// record made by the first call would be found by the second.
TEST(LevelRecords, AnUndefinedTableAnswersNilAndMakesNothing) {
  const auto records = CreateObject<TLevelRecords>(kTwoTables);
  EXPECT_EQ(records->GetLevelRecord(nullptr, "nowhere", 1), nullptr);
  EXPECT_EQ(records->GetTables()->GetCount(), 2);
  const LevelRecordTablePtr time = records->GetTables()->GetTable(Variant("time"));
  EXPECT_EQ(time->FindRecord(1), nullptr);
  EXPECT_EQ(time->FindRecord(1), nullptr) << "a lookup makes nothing";
}

TEST_F(LevelRecordFiles, ReadOnlyDefinedTablesAndTheFirstRecordOfEachName) {
  testing::AddFuzzSeed("high_scores", "level_records", kFullFile);
  WriteEnciphered(AppPath(LevelRecordsFileName), kFullFile, LevelRecordsKey);
  const auto records = CreateObject<TLevelRecords>(kTwoTables);
  records->Load(Engine());
  const LevelRecordTablePtr time = records->GetTables()->GetTable(Variant("time"));
  ASSERT_NE(time->FindRecord(3), nullptr);
  // The first record named "3" wins, so the answer is 41 and not the 99 of its repeat.
  EXPECT_EQ(time->FindRecord(3)->GetIntParam("best", 0, false), 41);
  EXPECT_EQ(records->GetTables()->GetCount(), 2);
  ASSERT_TRUE(records->Save(Engine()));

  // The data folder's copy is read first from now on.
  const auto again = CreateObject<TLevelRecords>(kTwoTables);
  again->Load(Engine());
  const std::string xml = ReadDeciphered(LevelRecordsFileName, LevelRecordsKey);
  // Position 0 means the saved text starts with exactly this. The record "abc" survives the round
  // trip although it has no level number, "Points" is written although it is empty, and the table
  // "unknown" is gone.
  EXPECT_EQ(xml.find(R"(<highscores><levelrecordtables><levelrecordtable name="time"><levelrecords>)"
                     R"(<levelrecord name="3"><params><param name="best" value="41"/></params></levelrecord>)"
                     R"(<levelrecord name="abc"><params/></levelrecord></levelrecords></levelrecordtable>)"
                     R"(<levelrecordtable name="Points"><levelrecords/></levelrecordtable>)"),
            0u) << xml;
  const LevelRecordTablePtr reread = again->GetTables()->GetTable(Variant("time"));
  EXPECT_EQ(reread->FindRecord(3)->GetIntParam("best", 0, false), 41);
  EXPECT_EQ(std::dynamic_pointer_cast<TLevelRecordTable>(reread) != nullptr, true);
}

// The definition the game uses names no table, so even a well-filled file leaves the collection
// empty and a request for level 3 of "time" gets nil.
TEST_F(LevelRecordFiles, TheGamesEmptyDefinitionReadsNoTableFromAFullFile) {
  WriteEnciphered(DataPath(LevelRecordsFileName), kFullFile, LevelRecordsKey);
  const auto records = CreateObject<TLevelRecords>(LevelRecordDefinition);
  records->Load(Engine());
  EXPECT_EQ(records->GetTables()->GetCount(), 0);
  EXPECT_EQ(records->GetLevelRecord(nullptr, "time", 3), nullptr);
}

// The whole name has to be a number: "3a" gives -1 rather than 3, while a signed "-2" is read as
// it stands.
TEST(LevelRecordNames, AreLevelNumbersInDecimal) {
  const struct {
    const char* name;
    int level;
  } cases[] = {{"7", 7}, {"0", 0}, {"abc", -1}, {"", -1}, {"3a", -1}, {"-2", -2}};
  for (const auto& c : cases) {
    auto record = CreateObject<TLevelRecord>();
    record->SetName(c.name);
    EXPECT_EQ(record->GetLevelNumber(), c.level) << c.name;
  }
}

}  // namespace
}  // namespace qm
