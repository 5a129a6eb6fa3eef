/*
 * Checks how the high scores grid colours its rows and keeps its column definitions. The fixture
 * fills a fake record table, loads a grid from XML with one text widget per cell kind, and hands
 * the table over through the recordtable property. One test compares pixels and pictures before
 * and after the last added index changes; the other saves the grid to storage, loads it again and
 * compares the columns.
 */
#include "widgets/controls/high_scores_grid_control.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/storage/xml_storage.h"
#include "engine/text/language.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/controls/fake_record_table.h"
#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

// These two repeat the color and selectedcolor attributes in the XML of Grid(), so a change there
// has to be made here as well.
constexpr std::uint32_t kOrdinary = 0xFF80C0FF;
constexpr std::uint32_t kLatest = 0xFFFFE040;

// Names on the left, scores on the right with thousands separators: the best score, a
// damaged one that is no number, and a player whose name looks like a macro.
class HighScoresGridTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    SetScreenSize(128, 48);
    AddTestFont(*engine_, "font",
                "glyph_width=\"6\" glyph_height=\"8\" codes=\"0123456789,%_/abcdefghijklmnopqrstuvwxyzBZ\xC3\xAB\"");
    SetLanguageMacro("thousand_separator", ",");
    table_ = std::make_shared<TFakeRecordTable>();
    // The four records cover an integer score, text that is no number, digits held as text, and no
    // score at all.
    table_->Add({{"Player", Variant("Zo\xC3\xAB")}, {"Score", Variant(1234567)}});
    table_->Add({{"Player", Variant("Bo")}, {"Score", Variant("n/a")}});
    table_->Add({{"Player", Variant("%thousand_separator%")}, {"Score", Variant("5")}});
    table_->Add({{"Player", Variant("nobody")}});
  }
  void TearDown() override {
    // The macro was set by a free function and not on the fixture's engine, so it is emptied here
    // to keep the comma out of later tests that format numbers.
    SetLanguageMacro("thousand_separator", "");
    WidgetScreenTest::TearDown();
  }

  WidgetPtr Grid() {
    const WidgetPtr grid = Load(
        std::string(R"(<widget type="HighScoresGridControl" name="scores" visible="yes" enabled="yes" anchor_left="2" )"
                    R"(anchor_top="2" width="124" height="44" rowheight="10" color="$FF80C0FF" selectedcolor="$FFFFE040" )"
                    R"(column_name_with_format_number="Score"><widgets>)") +
        TextXml("player_cell", R"(width="60" height="8" drawmode="fillcolor")") +
        TextXml("score_cell", R"(anchor_left="64" width="56" height="8" drawmode="fillcolor" textalign="right")") +
        R"(</widgets><columns><column name="Player" widgetname="player_cell"/>)"
        R"(<column name="Score" widgetname="score_cell"/><column name="Date" widgetname="nosuch"/></columns></widget>)");
    // The cast stores the table as an IRecordTable, the type under which ColumnsAreKeptAndSaved
    // reads the property back.
    grid->SetProperty("recordtable", Variant(std::static_pointer_cast<IRecordTable>(table_)));
    return grid;
  }

  std::shared_ptr<TFakeRecordTable> table_;
};

TEST_F(HighScoresGridTest, TheLastAddedRecordHasItsOwnColour) {
  // Set before Grid() assigns the table, so the grid meets this index on its first frame.
  table_->last_added = 1;
  const WidgetPtr grid = Grid();
  Frame();
  // Opaque glyph corners: names start at (2, 2 + 10 i).
  EXPECT_EQ(Pixel(2, 2), OverBackground(kOrdinary));
  EXPECT_EQ(Pixel(2, 12), OverBackground(kLatest));
  ExpectPicture("high_scores_grid/last_added_second");
  table_->last_added = -1;
  // The fake table sends no notice when last_added changes, so the same table is assigned again
  // before the next frame.
  grid->SetProperty("recordtable", Variant(std::static_pointer_cast<IRecordTable>(table_)));
  Frame();
  EXPECT_EQ(Pixel(2, 12), OverBackground(kOrdinary));
  ExpectPicture("high_scores_grid/no_last_added");
  ExpectFullRedrawEqual();
}

TEST_F(HighScoresGridTest, ColumnsAreKeptAndSaved) {
  const WidgetPtr grid = Grid();
  const auto& columns = std::dynamic_pointer_cast<THighScoresGridControl>(grid)->Columns().Columns();
  // The Date column counts too, although its widget name, nosuch, matches none of the cells in the
  // XML.
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[1].name, "Score");
  EXPECT_EQ(columns[1].widget_name, "score_cell");
  const auto saved = CreateStorage("widget");
  // The grid goes out through IPersistent and comes back from the XML the storage produced, so a
  // column lost in either direction shows up in the reloaded list.
  ASSERT_TRUE(saved->SaveObject(*std::dynamic_pointer_cast<IPersistent>(grid)));
  const WidgetPtr again = CreateFromXml(std::dynamic_pointer_cast<IHierStorage>(saved)->ReadXml());
  ASSERT_TRUE(again);
  const auto& reloaded = std::dynamic_pointer_cast<THighScoresGridControl>(again)->Columns().Columns();
  ASSERT_EQ(reloaded.size(), 3u);
  EXPECT_EQ(reloaded[2].widget_name, "nosuch");
  EXPECT_EQ(grid->GetProperty("recordtable").AsInterface<IRecordTable>(), table_);
}

}  // namespace
}  // namespace qm::testing
