/*
 * Checks the game's high scores: a fixed set of tables made from HighScoreDefinition, filled by
 * AddRecord or from an enciphered XML file, and written back by Save. Tables are found by name
 * without regard to letter case, and requests for an undefined table are refused. The file tests
 * use the PlayerFilesTest fixture, whose engine is handed to Load and Save. Record names come from
 * a running number shared between tables, so some tests build their expected names from the
 * records themselves.
 */
#include "shell/scores/high_scores.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/text/language.h"
#include "tests/shell/shell_test_support.h"

namespace qm {
namespace {

using HighScoresFiles = testing::PlayerFilesTest;

std::shared_ptr<THighScores> GameScores() { return CreateObject<THighScores>(HighScoreDefinition); }

// Sets Player before Score on purpose: a record has to list its values in the order of its
// definition, not in the order they were passed.
ParamCollectionPtr Entry(int score, const std::string& player) {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("Player", Variant(player));
  params->SetParam("Score", Variant(score));
  return params;
}

RecordTablePtr TableOf(const THighScores& scores, const char* name) {
  return scores.GetRecordTables()->GetTable(Variant(name));
}

// "name=score/player" per record, in table order; without names "score/player".
std::string Contents(const IRecordTable& table, bool with_names = true) {
  // The record names depend on how many records were made before, so callers either take them from
  // a record or leave them out.
  std::string text;
  const RecordCollectionPtr records = table.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    const RecordPtr record = records->GetRecord(Variant(i));
    text += (i ? " " : "") + (with_names ? record->GetName() + "=" : "") +
            std::to_string(record->GetScore()) + "/" +
            record->GetParams()->GetParamValue("Player", Variant()).AsString();
  }
  return text;
}

// The order is part of the check, since the tables are read by index.
TEST(HighScoreDefinitions, MakeTheFourteenTablesOfTheGameInOrder) {
  const auto scores = GameScores();
  const char* const names[] = {"japan", "rome", "tibet", "egypt", "greece", "aztecs", "china",
                               "online_japan", "online_greece", "online_tibet", "online_egypt",
                               "online_aztecs", "online_rome", "online_china"};
  const auto tables = scores->GetRecordTables();
  ASSERT_EQ(tables->GetCount(), static_cast<int>(std::size(names)));
  for (int i = 0; i < tables->GetCount(); ++i) {
    const auto table = std::dynamic_pointer_cast<TRecordTable>(tables->GetTable(Variant(i)));
    EXPECT_EQ(table->GetName(), names[i]);
    // The seven tables at indexes 0 to 6 keep three records, the seven online ones keep ten.
    EXPECT_EQ(table->GetMaxRecords(), i < 7 ? 3 : 10) << names[i];
  }
  const RecordPtr record = scores->AddRecord(Entry(10, "Ann"), "Online_China");
  ASSERT_NE(record, nullptr);
  // Score comes first although Entry puts Player first.
  EXPECT_EQ(record->GetParams()->GetParam(Variant(0))->GetName(), "Score");
  EXPECT_EQ(record->GetParams()->GetParam(Variant(1))->GetName(), "Player");
}

// For "atlantis" the calls answer false or nil. The same calls on "ROME" succeed, which shows that
// the refusals come from the missing table and not from the entry.
TEST(HighScoreDefinitions, AnswerNothingForATableThatIsNotDefined) {
  const auto scores = GameScores();
  EXPECT_FALSE(scores->CanEnter(100, "atlantis"));
  EXPECT_EQ(scores->AddRecord(Entry(100, "Ann"), "atlantis"), nullptr);
  EXPECT_EQ(scores->AddRecordIfPlayerAbsent(Entry(100, "Ann"), "atlantis"), nullptr);
  EXPECT_FALSE(scores->AddOrUpdatePlayerRecord(Entry(100, "Ann"), "atlantis"));
  EXPECT_TRUE(scores->CanEnter(100, "ROME"));
  EXPECT_TRUE(scores->AddOrUpdatePlayerRecord(Entry(100, "Ann"), "ROME"));
  scores->ResetLastAdded();
  EXPECT_EQ(TableOf(*scores, "rome")->GetLastAddedIndex(), -1);
  scores->ClearAll();
  EXPECT_EQ(TableOf(*scores, "rome")->GetRecords()->GetCount(), 0);
}

// Load filters by the definition: unknown tables, the undefined Level value and a second
// recordtables element are left out. Records that pass are joined with those already in the table,
// sorted best first and cut to the maximum.
TEST_F(HighScoresFiles, ReadOnlyDefinedTablesAndValuesAndKeepTheBestWithinTheMaximum) {
  const std::string xml =
      R"(<highscores><recordtables>)"
      R"(<recordtable name="nowhere"><records><record name="Record900"><params>)"
      R"(<param name="Score">999</param></params></record></records></recordtable>)"
      R"(<recordtable name="JAPAN"><records>)"
      R"(<record name="Record901"><params><param name="Score">100</param><param name="Player">d</param></params></record>)"
      R"(<record name="Record902"><params><param name="Score">400</param><param name="Player">a</param>)"
      R"(<param name="Level">7</param></params></record>)"
      R"(<record name="Record901"><params><param name="Score">900</param><param name="Player">twin</param></params></record>)"
      R"(<record name="Record903"><params><param name="Score">200</param><param name="Player">c</param></params></record>)"
      R"(<record name="Record904"><params><param name="Player">b</param><param name="Score">300</param></params></record>)"
      R"(</records></recordtable></recordtables><recordtables><recordtable name="rome"><records>)"
      R"(<record><params><param name="Score">5</param></params></record></records></recordtable></recordtables>)"
      R"(</highscores>)";
  testing::AddFuzzSeed("high_scores", "load_fixture", xml);
  WriteEnciphered(DataPath(HighScoresFileName), xml, HighScoresKey);
  const auto scores = GameScores();
  // Put in before Load to show that the file adds to a table rather than replacing its content.
  const RecordPtr before = scores->AddRecord(Entry(350, "before"), "japan");
  scores->Load(Engine(), false);

  const RecordTablePtr japan = TableOf(*scores, "japan");
  // The scores that meet are 350 from memory and 100, 400, 200 and 300 from the file; the 900
  // falls out because its name Record901 is already taken. Sorted and cut to three, that leaves
  // 400, 350 and 300.
  EXPECT_EQ(Contents(*japan), "Record902=400/a " + before->GetName() + "=350/before Record904=300/b")
      << "the file's records join the table's, a repeated name is dropped, the best three stay";
  // Loaded records do not count as added, and the index of the earlier AddRecord no longer holds
  // after the merge.
  EXPECT_EQ(japan->GetLastAddedIndex(), -1);
  EXPECT_EQ(japan->GetRecords()->GetRecord(Variant(0))->GetParams()->GetCount(), 2) << "no Level";
  EXPECT_EQ(japan->GetName(), "JAPAN") << "the table takes the file's spelling";
  EXPECT_EQ(scores->GetRecordTables()->GetCount(), 14);
  EXPECT_EQ(TableOf(*scores, "nowhere"), nullptr);
  EXPECT_EQ(TableOf(*scores, "rome")->GetRecords()->GetCount(), 0) << "only the first recordtables";
}

TEST_F(HighScoresFiles, NewRecordsNeverTakeTheNameOfALoadedOne) {
  // Loading the three records makes three records first, so the file's names are exactly the
  // next numbers the counter would give.
  const int next = NextRecordNumber() + 1;
  std::string records;
  // If next is 10, loading uses 10 to 12 for the records it makes and then gives them the file's
  // names 13 to 15. The scores 300, 400 and 500 fit in a table of ten.
  for (int i = 3; i < 6; ++i) {
    records += R"(<record name=")" + RecordName(next + i) + R"("><params><param name="Score">)" +
               std::to_string(100 * i) + "</param></params></record>";
  }
  WriteEnciphered(DataPath(HighScoresFileName),
                  R"(<highscores><recordtables><recordtable name="online_rome"><records>)" + records +
                      "</records></recordtable></recordtables></highscores>",
                  HighScoresKey);
  const auto scores = GameScores();
  scores->Load(Engine(), false);
  ASSERT_EQ(TableOf(*scores, "online_rome")->GetRecords()->GetCount(), 3);
  const RecordPtr added = scores->AddRecord(Entry(50, "new"), "online_rome");
  ASSERT_NE(added, nullptr);
  // With next at 10 this is number 16. A counter that ignored the loaded names would give 13,
  // which a loaded record already has.
  EXPECT_EQ(added->GetName(), RecordName(next + 6));
}

// The three players cover percent signs, a non-ASCII letter with XML's special characters, and
// outer spaces around a line break.
TEST_F(HighScoresFiles, SaveWritesEveryTableAndGivesEveryValueBackExactly) {
  const auto scores = GameScores();
  scores->AddRecord(Entry(300, "50%off%"), "japan");
  scores->AddRecord(Entry(200, "Zo\xC3\xAB <&> \"q\""), "japan");
  scores->AddRecord(Entry(100, " line\r\nbreak "), "japan");
  const std::string japan = Contents(*TableOf(*scores, "japan"));
  ASSERT_TRUE(scores->Save(Engine()));

  const std::string xml = ReadDeciphered(HighScoresFileName, HighScoresKey);
  EXPECT_EQ(xml.find(R"(<highscores><recordtables><recordtable name="japan"><records><record name=")"), 0u) << xml;
  // A percent sign is doubled on saving because %name% in a loaded value stands for a language
  // key; without that, "%off%" could be taken for one.
  EXPECT_NE(xml.find(R"(<param name="Score">300</param><param name="Player">50%%off%%</param>)"),
            std::string::npos) << xml;
  // The last table has no records and still gets its element.
  EXPECT_NE(xml.find(R"(<recordtable name="online_china"><records/></recordtable></recordtables></highscores>)"),
            std::string::npos) << xml;
  testing::AddFuzzSeed("high_scores", "saved", xml);

  const auto loaded = GameScores();
  loaded->Load(Engine(), false);
  std::string expected = japan;
  expected.replace(expected.find("\r\n"), 2, "\n");  // element text reads line breaks as line feeds
  EXPECT_EQ(Contents(*TableOf(*loaded, "japan")), expected);
}

// The text between percent signs is looked up as a language key while loading, so the player's
// name becomes "Champion". The record has no name in the file, hence the comparison without names.
TEST_F(HighScoresFiles, ExpandLanguageKeysThatAShippedFileWrites) {
  SetLanguageMacro("high_scores_test_champion", "Champion");
  WriteEnciphered(AppPath(HighScoresFileName),
                  R"(<highscores><recordtables><recordtable name="egypt"><records><record><params>)"
                  R"(<param name="Score">700</param><param name="Player">%high_scores_test_champion%</param>)"
                  R"(</params></record></records></recordtable></recordtables></highscores>)",
                  HighScoresKey);
  const auto scores = GameScores();
  scores->Load(Engine(), false);
  EXPECT_EQ(Contents(*TableOf(*scores, "egypt"), false), "700/Champion");
}

// Load must simply return on a nil engine and Save must answer false. The fixture's own engine is
// checked too, to show that no save went to it.
TEST_F(HighScoresFiles, WithoutAnEngineNothingIsReadOrWritten) {
  const auto scores = GameScores();
  scores->Load(nullptr, false);
  EXPECT_FALSE(scores->Save(nullptr));
  EXPECT_TRUE(engine_->saves.empty());
}

}  // namespace
}  // namespace qm
