/*
 * Checks one record table by itself, without files or an engine: who may enter, how records are
 * ordered, and how a player's own record is found and updated. AddRecord admits a score, puts the
 * record in its place by sorting and drops what exceeds the maximum; the index of the last added
 * record follows it to its final place. Put bypasses those rules to set up a starting state, and
 * Contents turns the result into a short text to compare.
 */
#include "shell/scores/record_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Names the values a record may hold, in the order it lists them. Const marks a fixed entry, one
// that belongs to no player.
constexpr char kStructure[] = "record_structure={param=Score\\param=Player\\param=Const}";

std::shared_ptr<TRecordTable> Table(int max_records) {
  return CreateObject<TRecordTable>("name=test\\max_records=" + std::to_string(max_records) + "\\" +
                                    kStructure);
}

// Without a constant the Const value is not passed at all; the record then holds it as an empty
// text.
ParamCollectionPtr Params(const Variant& score, const char* player = "P", const char* constant = nullptr) {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("Score", score);
  params->SetParam("Player", Variant(player));
  if (constant) params->SetParam("Const", Variant(constant));
  return params;
}

// Records put in as they stand, without sorting or the maximum.
void Put(TRecordTable& table, const std::vector<std::pair<int, const char*>>& records) {
  for (const auto& [score, player] : records) {
    // The new record has its values but is not yet in the table; it enters with AddRecord on the
    // collection, which neither sorts nor cuts.
    const RecordPtr record = table.NewRecord();
    record->GetParams()->SetParam("Score", Variant(std::to_string(score)));
    record->GetParams()->SetParam("Player", Variant(player));
    table.GetRecords()->AddRecord(record);
  }
}

// "score/player" per record, in table order.
std::string Contents(const IRecordTable& table) {
  std::string text;
  const RecordCollectionPtr records = table.GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    const ParamCollectionPtr values = records->GetRecord(Variant(i))->GetParams();
    text += (i ? " " : "") + values->GetParamValue("Score", Variant()).AsString() + "/" +
            values->GetParamValue("Player", Variant()).AsString();
  }
  return text;
}

// In a full table the new score must be higher than the last one: against 300, a 300 is refused
// and a 301 takes index 2. In a table with room any score above zero enters, and a tie goes behind
// the record already there.
TEST(RecordTables, AdmitAScoreOnlyWhenItBeatsTheLastOfAFullTable) {
  const struct {
    const char* what;
    int max_records;
    std::vector<std::pair<int, const char*>> before;
    Variant score;
    const char* after;
    int last_added;  // -1: refused
  } cases[] = {
      {"full: an equal score is refused", 3, {{500, "a"}, {400, "b"}, {300, "c"}}, Variant(300),
       "500/a 400/b 300/c", -1},
      {"full: a better score enters and the worst drops out", 3, {{500, "a"}, {400, "b"}, {300, "c"}},
       Variant(301), "500/a 400/b 301/P", 2},
      {"not full: an equal score enters after the present one", 3, {{500, "a"}, {400, "b"}},
       Variant(400), "500/a 400/b 400/P", 2},
      {"a tie with the best that disturbs the order still ends after it", 5, {{300, "a"}, {200, "b"}},
       Variant(300), "300/a 300/P 200/b", 1},
      {"a text score is read as a number", 3, {{500, "a"}}, Variant("600"), "600/P 500/a", 0},
      {"zero never enters", 3, {}, Variant(0), "", -1},
      {"a negative score never enters", 3, {}, Variant(-5), "", -1},
      {"a score that is not a number never enters", 3, {}, Variant("lots"), "", -1},
      {"a table of maximum 0 admits nothing", 0, {}, Variant(1000), "", -1},
  };
  for (const auto& c : cases) {
    const auto table = Table(c.max_records);
    Put(*table, c.before);
    const RecordPtr added = table->AddRecord(Params(c.score));
    // The expected index doubles as the expected answer: -1 means AddRecord gives nil and the
    // table stays as it was.
    EXPECT_EQ(added != nullptr, c.last_added >= 0) << c.what;
    EXPECT_EQ(Contents(*table), c.after) << c.what;
    EXPECT_EQ(table->GetLastAddedIndex(), c.last_added) << c.what;
    if (added) {
      // The index must point to the very record that was returned, after sorting has moved it.
      EXPECT_EQ(table->GetRecords()->GetRecord(Variant(c.last_added)), added) << c.what;
    }
  }
}

TEST(RecordTables, CompareWithTheLastRecordsScoreReadAsANumber) {
  // A maximum of 1 makes the table full with a single record, so each CanEnter below is decided by
  // that record's score.
  const auto table = Table(1);
  Put(*table, {{0, "x"}});
  table->GetRecords()->GetRecord(Variant(0))->GetParams()->SetParam("Score", Variant("n/a"));
  EXPECT_TRUE(table->CanEnter(1)) << "a last score that is not a number counts as 0";
  // A missing score differs from an unreadable one: "n/a" counts as 0 and lets 1 in, while no
  // Score value at all refuses even 1000.
  table->GetRecords()->GetRecord(Variant(0))->GetParams()->Delete(Variant("Score"));
  EXPECT_FALSE(table->CanEnter(1000)) << "a last record without a score admits nothing";
  EXPECT_EQ(table->AddRecord(nullptr), nullptr);
  auto no_score = CreateObject<TParamCollection>();
  no_score->SetParam("Player", Variant("P"));
  // An entry without a score is refused even by an empty table with room for three.
  EXPECT_EQ(Table(3)->AddRecord(no_score), nullptr);
}

// The answer tells whether any record had to move, and equal neighbours do not count as out of
// order.
TEST(RecordTables, SortBestFirstAndAnswerWhetherTheyHadToReorder) {
  const auto table = Table(10);
  Put(*table, {{300, "a"}, {200, "b"}, {200, "c"}});
  EXPECT_FALSE(table->SortRecords()) << "equal scores are in order";
  EXPECT_EQ(Contents(*table), "300/a 200/b 200/c");

  const auto unsorted = Table(10);
  Put(*unsorted, {{100, "a"}, {200, "b"}, {200, "c"}});
  EXPECT_TRUE(unsorted->SortRecords());
  // The start is 100/a 200/b 200/c, and the tied b and c come out swapped. A stable sort would
  // give 200/b 200/c 100/a and fail here, so changing the sort changes the order of ties.
  EXPECT_EQ(Contents(*unsorted), "200/c 200/b 100/a") << "ties in the order the passes meet them";
}

// "level" is not in the structure and is dropped. Const was not passed but is there, so asking for
// it gives the empty text and not the default "missing".
TEST(RecordTables, NewRecordsTakeOnlyTheValuesOfTheirStructure) {
  const auto table = Table(3);
  const ParamCollectionPtr params = Params(Variant(50), "Ann");
  params->SetParam("level", Variant("7"));
  const RecordPtr record = table->AddRecord(params);
  ASSERT_NE(record, nullptr);
  const ParamCollectionPtr values = record->GetParams();
  ASSERT_EQ(values->GetCount(), 3);
  EXPECT_EQ(values->GetParam(Variant(0))->GetName(), "Score");
  EXPECT_EQ(values->GetParamValue("Const", Variant("missing")).AsString(), "") << "created empty";
  EXPECT_EQ(values->FindParam("level"), nullptr);
  EXPECT_EQ(record->GetScore(), 50);
}

// A record whose Const is "yes" is skipped when a player's own record is looked for; "no" or an
// empty Const leaves it the player's own.
TEST(RecordTables, KnowEachPlayersOwnRecordButNotFixedEntries) {
  const auto table = Table(10);
  table->AddRecord(Params(Variant(900), "Ann", "yes"));
  table->AddRecord(Params(Variant(400), "Bob", "no"));
  EXPECT_TRUE(table->IsPlayerAbsent("Ann")) << "a fixed entry is nobody's own";
  EXPECT_FALSE(table->IsPlayerAbsent("Bob"));
  EXPECT_TRUE(table->IsPlayerAbsent("bob")) << "letter case counts";

  // Bob has a record of his own, so he is refused although 500 beats his 400. Ann's only record so
  // far is the fixed one, so she gets a second.
  EXPECT_EQ(table->AddRecordIfPlayerAbsent(Params(Variant(500), "Bob")), nullptr);
  EXPECT_NE(table->AddRecordIfPlayerAbsent(Params(Variant(500), "Ann")), nullptr);
  EXPECT_EQ(Contents(*table), "900/Ann 500/Ann 400/Bob");
}

// The answer reports whether the table's order changed or a record came in, not whether the value
// was stored: an update that leaves the record in its place answers false.
TEST(RecordTables, UpdateAPlayersOwnRecordEvenToALowerScore) {
  const auto table = Table(10);
  table->AddRecord(Params(Variant(500), "Ann"));
  table->AddRecord(Params(Variant(300), "Bob"));
  table->AddRecord(Params(Variant(100), "Cy"));

  // Falling from 500 to 200 moves Ann behind Bob's 300, to index 1.
  EXPECT_TRUE(table->AddOrUpdatePlayerRecord(Params(Variant(200), "Ann"))) << "reordered";
  EXPECT_EQ(Contents(*table), "300/Bob 200/Ann 100/Cy");
  EXPECT_EQ(table->GetLastAddedIndex(), 1);

  // Cy rises from 100 to 150 but stays below Ann's 200, so the value changes, the answer is false
  // and the last added index still moves to 2.
  EXPECT_FALSE(table->AddOrUpdatePlayerRecord(Params(Variant(150), "Cy"))) << "updated in place";
  EXPECT_EQ(Contents(*table), "300/Bob 200/Ann 150/Cy");
  EXPECT_EQ(table->GetLastAddedIndex(), 2);

  // Dee has no record yet, so this adds one, and 250 lands between 300 and 200.
  EXPECT_TRUE(table->AddOrUpdatePlayerRecord(Params(Variant(250), "Dee")));
  EXPECT_EQ(Contents(*table), "300/Bob 250/Dee 200/Ann 150/Cy");
  // A zero score is refused even as an update, so Bob keeps his 300 and the count stays at four.
  EXPECT_FALSE(table->AddOrUpdatePlayerRecord(Params(Variant(0), "Bob")));
  EXPECT_FALSE(table->AddOrUpdatePlayerRecord(nullptr));
  EXPECT_EQ(table->GetRecords()->GetCount(), 4);
}

TEST(RecordTables, ClearAndResetForgetTheLastAddedRecord) {
  const auto table = Table(3);
  table->AddRecord(Params(Variant(10)));
  EXPECT_EQ(table->GetLastAddedIndex(), 0);
  table->ResetLastAdded();
  EXPECT_EQ(table->GetLastAddedIndex(), -1);
  // Adding again sets the index anew, so the -1 after Clear is the work of Clear and not left from
  // the reset.
  table->AddRecord(Params(Variant(20)));
  table->Clear();
  EXPECT_EQ(table->GetLastAddedIndex(), -1);
  EXPECT_EQ(table->GetRecords()->GetCount(), 0);
}

// A definition without max_records gives 0, which admits nothing; only a value that is present but
// not a number falls back to 10.
TEST(RecordTables, TakeTheirMaximumAsADecimalNumberOrTen) {
  EXPECT_EQ(CreateObject<TRecordTable>("name=t")->GetMaxRecords(), 0);
  EXPECT_EQ(CreateObject<TRecordTable>("max_records=7")->GetMaxRecords(), 7);
  EXPECT_EQ(CreateObject<TRecordTable>("max_records=seven")->GetMaxRecords(), 10);
}

}  // namespace
}  // namespace qm
