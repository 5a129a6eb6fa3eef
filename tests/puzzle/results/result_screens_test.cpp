/*
 * Runs the result screens inside a started game and checks what they calculate, show, store and
 * hand over on closing. StartResults builds the screens from XML, PublishLevels supplies the level
 * list from which the solved picture is drawn, and ShowStat opens the screen with a level's
 * statistics, mostly those of Won. The tests then read texts and Result(), or press a button with
 * Event, let frames pass and look at the screen stack, the log and the player's progress. The game
 * has to be started first, since players, levels and screens are all added to it.
 */
#include "puzzle/results/result_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/storage/xml_storage.h"
#include "engine/surface/surface.h"
#include "puzzle/levels/level_def_ref.h"
#include "tests/puzzle/screen_test_support.h"
#include "widgets/widget_collection.h"

namespace qm::testing {
namespace {

constexpr char kStat[] = "GS_StatNonogramWithTips";

// The text property starts empty, so any text read back later was written by the screen.
std::string TextBox(const std::string& name) {
  return WidgetXml("test_box", name, R"(width="4" height="4" extraparams="\text=")");
}

// The buttons are in the list too, so StatScreen can leave out any of these widgets by name.
const std::vector<std::string> kLines = {
    "level_Points",  "levelTime",      "levelExpertTime", "label_BonusTime", "award_speed",     "levelHints",
    "label_BonusHint", "award_hint",   "levelErrors",     "label_BonusMistake", "award_error",  "total_Points",
    "crystal_points", "crystal_error", "crystal_hint",    "crystal_speed",   "crystal_total",   "levelTips",
    "label_levelTips", "button_ok",    "button_restart"};

// The solved picture's templates for 2 x 3 pictures: a frame at (10, 20) and cells 4 x 5
// that show which template made them.
std::string PictureTemplates() {
  // Template names carry the rows first and then the columns, so 2_3 is a picture of two rows and
  // three columns.
  std::string templates = TemplateXml("grid_frame_2_3", WidgetXml("test_box", "frame", R"(anchor_left="10" anchor_top="20")"));
  // The screen fills in the name and the place for each cell, while kind is fixed by the template
  // and can be read back as a property.
  const auto cell = [](const std::string& kind) {
    return R"(<widget type="test_box" name="%name%" visible="yes" anchor_left="%anchor_left%" anchor_top="%anchor_top%")"
           R"( width="4" height="5" extraparams="\kind=)" + kind + R"("/>)";
  };
  for (const std::string code : {"1", "2", "3", "4", "5"}) templates += TemplateXml("grid_cell_2_3_" + code, cell(code));
  templates += TemplateXml("grid_cell_black_2_3", cell("black"));
  // This size has a cell template but no frame, which the picture test uses to check that a
  // missing frame stops the drawing.
  templates += TemplateXml("grid_cell_black_3_3", cell("black"));
  return templates;
}

// The only tip has a positive weight, so its text is the same whether the tip is named or drawn.
std::string Tips() {
  return R"(<tips><tip name="edges"><properties><param name="text" value="Start at the edges"/>)"
         R"(<param name="probability" value="1"/></properties></tip></tips>)";
}

// The result screen with every widget but those in Leave_out.
std::string StatScreen(const std::string& name, const std::vector<std::string>& leave_out = {}) {
  // The grid group takes the picture's frame and cells. The templates hold only picture parts and
  // no reveal, so the lines stay as the screen itself leaves them.
  std::string widgets = WidgetXml("group_widget", "scenario_group") + WidgetXml("group_widget", "grid");
  for (const std::string& line : kLines) {
    if (std::find(leave_out.begin(), leave_out.end(), line) == leave_out.end()) widgets += TextBox(line);
  }
  return ScreenXml(name, "QuillamoreGameScreenNonogramStatWithTips", widgets, Tips(), PictureTemplates());
}

class ResultScreensTest : public PuzzleScreenFixture {
 protected:
  // The params become parameters of the game, such as a trophy limit. GS_StatBare lacks the medal
  // of one award and the bonus label of another, which shows that either gap is enough to leave an
  // award undecided. Without the trophy screen a test can check what OK does when there is nothing
  // to open.
  void StartResults(const std::string& params = "", bool with_trophy_screen = true) {
    std::string screens = StatScreen(kStat) + StatScreen("GS_StatBare", {"award_hint", "label_BonusMistake"}) +
                          ScreenXml("GS_FailedNonogram", "QuillamoreGameScreenNonogramFailed",
                                    TextBox("button_restart") + TextBox("button_map")) +
                          ScreenXml("GS_LevelInfo", "QuillamoreGameScreenLevelInfo",
                                    TextBox("location_name") + TextBox("level") + TextBox("size"));
    if (with_trophy_screen) screens += PlainScreenXml("GS_Trophy");
    StartGame(screens, params);
  }

  // Publishes a level list of japan_1 (2 x 3) as the main screen would.
  void PublishLevels(const std::vector<std::string>& cells, int rows = 2, int cols = 3) {
    // The cells need not fit the given rows and columns; a test passes short and overlong rows on
    // purpose. Another call replaces the published list.
    const std::string file = WriteLevel("japan_1.xml", rows, cols, cells);
    auto list = CreateObject<TQuillamoreLevelDefRefCollection>();
    list->Load(LoadStorageFromText(R"(<levels><level level="japan_1"><properties><param name="filename" value=")" +
                                   file + R"("/></properties></level></levels>)"));
    Game()->SetParam("level_def_refs", Variant(std::static_pointer_cast<IQuillamoreLevelDefRefCollection>(list)));
  }

  // The board's statistics of the 300 + 100 + 50 + 50 level won in time with one hint and no
  // mistake.
  static ParamCollectionPtr Won() {
    // Each call returns a new collection, so a test may change its copy. The 42 seconds are within
    // the 60 allowed, which earns the speed award, and the one hint loses the hint award.
    return MakeParams({{"level_ref", Variant("japan_1")},   {"level_points", Variant("300")},
                       {"level_time", Variant("0 : 42")},   {"level_time_in_sec", Variant("42")},
                       {"level_cup_time", Variant("60")},    {"level_hints_used", Variant(1)},
                       {"level_errors", Variant("0")},       {"level_time_bonus", Variant("100")},
                       {"level_hint_bonus", Variant("50")},  {"level_mistake_bonus", Variant("50")},
                       {"tip", Variant("edges")}});
  }

  // A failed ASSERT_TRUE ends only this helper, not the test that called it.
  void ShowStat(const ParamCollectionPtr& params, const std::string& screen = kStat) {
    ASSERT_TRUE(Game()->ShowGameScreen(screen, params));
    Frames(1);
  }

  // The grid's children as "name@left,top:kind".
  std::string Picture(const std::string& screen = kStat) const {
    // The children are listed in the order in which they were added, so the frame has to come
    // first. It has no kind and therefore prints only its name and place.
    const WidgetCollectionPtr children = Find(screen, "grid")->GetChildren();
    std::string text;
    for (int i = 0; i < children->GetCount(); ++i) {
      const WidgetPtr cell = children->GetWidgetByIndex(i);
      const Variant kind = cell->GetProperty("kind");
      text += (text.empty() ? "" : " ") + cell->GetName() + "@" + std::to_string(static_cast<int>(cell->GetAnchorLeft())) +
              "," + std::to_string(static_cast<int>(cell->GetAnchorTop())) + (kind.IsString() ? ":" + kind.AsString() : "");
    }
    return text;
  }
};

TEST_F(ResultScreensTest, TheLevelsPointsAreItsBaseAndTheBonusesOfTheAwardsItEarned) {
  StartResults();
  AddPlayer("Ann");
  ShowStat(Won());
  EXPECT_EQ(TextOf(kStat, "level_Points"), "300");
  EXPECT_EQ(TextOf(kStat, "levelTime"), "0 : 42");
  // The expert time is given as 60 seconds and shown as minutes and seconds, 1 : 00.
  EXPECT_EQ(TextOf(kStat, "levelExpertTime"), "1 : 00");
  EXPECT_EQ(TextOf(kStat, "label_BonusTime"), "+100");
  EXPECT_EQ(TextOf(kStat, "levelHints"), "1");
  // A lost award shows a bonus of zero, written with a space, although the level offers 50 for it.
  EXPECT_EQ(TextOf(kStat, "label_BonusHint"), "+ 0");
  EXPECT_EQ(TextOf(kStat, "levelErrors"), "0");
  EXPECT_EQ(TextOf(kStat, "label_BonusMistake"), "+50");
  // The base of 300 gains 100 for the time and 50 for no mistakes; the hint bonus is lost, which
  // makes 450.
  EXPECT_EQ(TextOf(kStat, "total_Points"), "450");
  EXPECT_EQ(TextOf(kStat, "levelTips"), "Start at the edges");
  // The reveal shows the lines later: all wait hidden.
  EXPECT_EQ(Visible(kStat, {"level_Points", "levelTime", "award_speed", "award_hint", "award_error", "crystal_total",
                            "levelTips", "label_levelTips", "button_ok"}),
            "0,0,0,0,0,0,0,0,1");
  const auto stat = std::dynamic_pointer_cast<TQuillamoreGameScreenNonogramStat>(Screen(kStat));
  EXPECT_EQ(ParamsText(stat->Result()),
            "level_ref=japan_1,award_speed=yes,award_hint=no,award_error=yes,level_total_points=450");
}

TEST_F(ResultScreensTest, AnAwardWithoutItsWidgetsStaysUndecidedAndAddsNothing) {
  StartResults();
  // The speed award is earned but no time bonus is given, so it adds nothing. The two bonuses of
  // 50 belong to the undecided awards, so the total stays at 10.
  ShowStat(MakeParams({{"level_ref", Variant("rome_1")}, {"level_points", Variant("10")},
                       {"level_hint_bonus", Variant("50")}, {"level_mistake_bonus", Variant("50")}}),
           "GS_StatBare");
  const auto stat = std::dynamic_pointer_cast<TQuillamoreGameScreenNonogramStat>(Screen("GS_StatBare"));
  EXPECT_EQ(ParamsText(stat->Result()), "level_ref=rome_1,award_speed=yes,level_total_points=10");
  EXPECT_EQ(TextOf("GS_StatBare", "total_Points"), "10");
}

TEST_F(ResultScreensTest, OkCountsTheFirstTimeMedalsAndClosesWithTheResult) {
  StartResults(R"(<param name="trophy_error_small_limit" value="2"/>)");
  // The error count goes from 0 to 1, one short of the limit of 2, so no trophy delays the
  // closing.
  AddPlayer("Ann", {{"error_medals", "0"}, {"award_speedjapan_1", "yes"}});
  ShowStat(Won());
  Event(kStat, "button_ok", 1);
  Frames(2);
  EXPECT_EQ(Stack(), "main");
  // The closing result is the one from Result() with restart_game added at its end.
  EXPECT_EQ(Log("closed"), "closed GS_StatNonogramWithTips level_ref=japan_1,award_speed=yes,award_hint=no,"
                           "award_error=yes,level_total_points=450,restart_game=no");
  EXPECT_EQ(Progress("error_medals"), "1");
  EXPECT_EQ(Progress("speed_medals"), "<unset>");  // the level was won in time before
  EXPECT_EQ(Progress("trophy_error_small"), "<unset>");
}

TEST_F(ResultScreensTest, ATrophyAtItsLimitIsShownBeforeTheResultCloses) {
  // With a limit of 1 the first medal already earns the trophy.
  StartResults(R"(<param name="trophy_error_small_limit" value="1"/>)");
  AddPlayer("Ann");
  ShowStat(Won());
  Event(kStat, "button_ok", 1);
  Frames(1);
  // The result screen stays open below the trophy screen and hands over its result only after that
  // one has closed.
  EXPECT_EQ(Stack(), "main,GS_StatNonogramWithTips,GS_Trophy");
  EXPECT_EQ(Progress("show_trophy"), "trophy_error_small,");
  // The trophy screen closes without a result of its own; the result screen then closes by itself,
  // with no second press of OK.
  CloseTop(nullptr);
  Frames(2);
  EXPECT_EQ(Stack(), "main");
  EXPECT_NE(Log("closed").find("closed GS_StatNonogramWithTips level_ref=japan_1"), std::string::npos);
}

TEST_F(ResultScreensTest, WithoutATrophyScreenOkStillClosesWithTheResult) {
  StartResults(R"(<param name="trophy_error_small_limit" value="1"/>)", false);
  AddPlayer("Ann");
  ShowStat(Won());
  Event(kStat, "button_ok", 1);
  Frames(2);
  EXPECT_EQ(Stack(), "main");
  EXPECT_NE(Log("closed").find("restart_game=no"), std::string::npos);
  // The trophy is stored even though there is no screen to show it.
  EXPECT_EQ(Progress("trophy_error_small"), "yes");
}

TEST_F(ResultScreensTest, ARestartCountsNothing) {
  StartResults(R"(<param name="trophy_error_small_limit" value="1"/>)");
  AddPlayer("Ann");
  ShowStat(Won());
  // The same win and limit would earn a medal and a trophy with OK, so the unset values below are
  // due to the restart button.
  Event(kStat, "button_restart", 1);
  Frames(2);
  EXPECT_EQ(Stack(), "main");
  EXPECT_NE(Log("closed").find("restart_game=yes"), std::string::npos);
  EXPECT_EQ(Progress("error_medals"), "<unset>");
  EXPECT_EQ(Progress("trophy_error_small"), "<unset>");
}

TEST_F(ResultScreensTest, TheSolvedPictureInColourAndBlackFromItsSizesTemplates) {
  StartResults();
  // Codes 1 to 5 in colour; empty cells, codes above 5, short rows and characters past the
  // columns in black or not at all.
  PublishLevels({"1a5x", "07"});
  ShowStat(Won());
  // The first cell lies 3 to the right of and 3 below the frame's corner, at 13,23. Each column
  // adds the cell width of 4 and each row the height of 5, so 1_2 is at 13 + 2 * 4 = 21 and 23 + 5
  // = 28. The x is the fourth character and is dropped; the missing third character of "07" gives
  // a black cell.
  EXPECT_EQ(Picture(), "frame@10,20 0_0@13,23:1 0_1@17,23:black 0_2@21,23:5 1_0@13,28:black 1_1@17,28:black "
                       "1_2@21,28:black");

  // A size without a frame template draws nothing, and neither does a level the list lacks.
  PublishLevels({"111", "111", "111"}, 3, 3);
  // The screen is closed first so that ShowStat opens it anew with the new list.
  CloseTop(nullptr);
  ShowStat(Won());
  EXPECT_EQ(Picture(), "");
  CloseTop(nullptr);
  auto other = Won();
  other->SetParam("level_ref", Variant("rome_9"));
  ShowStat(other);
  EXPECT_EQ(Picture(), "");
}

// The frame is 18 x 14 because it surrounds the cells with a margin of 3: three columns of 4 plus
// 6, and two rows of 4 plus 6. From the frame's corner at 2,2 the first cell therefore starts at
// 5,5.
TEST_F(ResultScreensTest, TheSolvedPictureIsDrawnSmallInItsColoursOnItsFrame) {
  // Cells 4 x 4 in the code colours and black for the empty ones, inside a grey frame.
  std::string templates = TemplateXml("grid_frame_2_3", R"(<widget type="rect_widget" name="frame" visible="yes" anchor_left="2" anchor_top="2" width="18" height="14" color="$FF808080"/>)");
  const auto cell = [](const std::string& color) {
    return R"(<widget type="rect_widget" name="c%name%" visible="yes" anchor_left="%anchor_left%" anchor_top="%anchor_top%" width="4" height="4" color=")" +
           color + R"("/>)";
  };
  const char* colors[] = {"$FF2A8580", "$FFE0795E", "$FFE9B340", "$FF8A5B92", "$FF6FA84E"};
  // Codes start at 1 and the array at 0, hence code - 1.
  for (int code = 1; code <= 5; ++code) templates += TemplateXml("grid_cell_2_3_" + std::to_string(code), cell(colors[code - 1]));
  templates += TemplateXml("grid_cell_black_2_3", cell("$FF000000"));
  // This screen has only the two groups, so no text box or button gets into the drawn image.
  StartGame(ScreenXml(kStat, "QuillamoreGameScreenNonogramStatWithTips",
                      WidgetXml("group_widget", "scenario_group") + WidgetXml("group_widget", "grid"), Tips(), templates));
  PublishLevels({"123", "405"});
  ShowStat(Won());

  const SurfacePtr surface = CreateObject<TSurface>();
  surface->SetSize(24, 20);
  // An opaque white ground gives every pixel outside the frame a known value for the comparison
  // with the stored picture.
  for (int y = 0; y < 20; ++y) std::fill(surface->GetScanLine(y), surface->GetScanLine(y) + 24, 0xFFFFFFFFu);
  Screen(kStat)->GetWindowWidget()->Draw(surface, 0, 0);
  ExpectGoldenPicture(*surface, "result_small_picture");
}

TEST_F(ResultScreensTest, TheFailedLevelAndTheLevelInformation) {
  StartResults();
  // Both buttons close the screen; only the restart_level value in the result tells the caller
  // which one was pressed.
  for (const auto& [button, result] : {std::pair{"button_restart", "restart_level=yes"}, {"button_map", "restart_level=no"}}) {
    ASSERT_TRUE(Game()->ShowGameScreen("GS_FailedNonogram", nullptr));
    Frames(1);
    Event("GS_FailedNonogram", button, 1);
    Frames(2);
    EXPECT_EQ(Log("closed"), std::string("closed GS_FailedNonogram ") + result);
  }
  ASSERT_TRUE(Game()->ShowGameScreen("GS_LevelInfo", MakeParams({{"title", Variant("japan")},
                                                                 {"LevelName", Variant("Kite")},
                                                                 {"size", Variant("5 x 5")}})));
  Frames(1);
  // The title appears between percent signs, while the level's name and size are shown as given.
  EXPECT_EQ(TextOf("GS_LevelInfo", "location_name"), "%japan%");
  EXPECT_EQ(TextOf("GS_LevelInfo", "level"), "Kite");
  EXPECT_EQ(TextOf("GS_LevelInfo", "size"), "5 x 5");
}

}  // namespace
}  // namespace qm::testing
