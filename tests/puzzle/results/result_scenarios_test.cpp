/*
 * Plays the two reveals of a result screen and checks which lines and medals are visible as time
 * passes. The fixture shows a screen of hidden boxes; Run creates a reveal from its template with
 * the awards and adds it to scenario_group, and Advance then moves the time on. A finished reveal
 * leaves that group, which is how the tests see its end.
 */
#include "puzzle/results/result_scenarios.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzle/screen_test_support.h"
#include "widgets/widget_collection.h"

namespace qm::testing {
namespace {

// Without a visible attribute the box starts hidden. Its fixed place and its zero colour let a
// test recognise what the reveal took from it or changed on it.
std::string HiddenLine(const std::string& name) {
  return R"(<widget type="test_box" name=")" + name + R"(" anchor_left="40" anchor_top="60" width="4" height="4")"
         R"( extraparams="\drawmode=0\fillcolor=0"/>)";
}

// The result lines hidden, a stand-in for the sparkles that keeps what it was given, and
// the two reveals as templates passing the awards on.
std::string RevealScreen() {
  // The starting values of -1 and 0 differ from the expected ones, so a match can only come from
  // the reveal.
  std::string widgets = WidgetXml("group_widget", "scenario_group") +
                        WidgetXml("test_box", "ps_statlevel",
                                  R"(extraparams="\create_left=-1\create_top=-1\add_LifeTime=0\init_creation_count=0")");
  for (const std::string name : {"level_Points", "crystal_points", "levelErrors", "award_error", "crystal_error",
                                 "label_BonusMistake", "levelHints", "award_hint", "crystal_hint", "label_BonusHint",
                                 "levelTime", "levelExpertTime", "award_speed", "crystal_speed", "label_BonusTime",
                                 "total_Points", "crystal_total", "levelTips", "label_levelTips", "levelProgress",
                                 "levelHintsBonus", "levelTimeBonus", "levelTotalPoints", "award_record", "award_text"}) {
    widgets += HiddenLine(name);
  }
  // The marks between percent signs are filled from the parameters given to CreateFromFactory.
  const std::string awards = R"(extraparams="\award_error=%award_error%\award_hint=%award_hint%\award_speed=%award_speed%\award_record=%award_record%")";
  const std::string templates =
      TemplateXml("tips", R"(<widget type="scenario_stat_nonogram_with_tips" name="reveal" )" + awards + "/>") +
      TemplateXml("bonus", R"(<widget type="scenario_stat_nonogram_bonus" name="reveal" )" + awards + "/>");
  return ScreenXml("GS_Reveal", "GameScreen", widgets, "", templates);
}

// The screen is shown once for each test and nothing here resets it, so several runs within one
// test work on the same widgets.
class ResultScenariosTest : public PuzzleScreenFixture {
 protected:
  void SetUp() override {
    PuzzleScreenFixture::SetUp();
    StartGame(RevealScreen());
    ASSERT_TRUE(Game()->ShowGameScreen("GS_Reveal", nullptr));
    Frames(1);
  }

  // A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
  void Run(const std::string& name, const ParamCollectionPtr& awards) {
    const auto screen = std::dynamic_pointer_cast<TGameScreen>(Screen("GS_Reveal"));
    const WidgetPtr scenario = screen->CreateFromFactory(name, awards);
    ASSERT_TRUE(scenario);
    Find("GS_Reveal", "scenario_group")->GetChildren()->AddWidget(scenario);
  }

  std::string Shown(const std::vector<std::string>& names) const { return Visible("GS_Reveal", names); }
  bool Running() const { return Find("GS_Reveal", "scenario_group")->GetChildren()->GetCount() > 0; }
};

TEST_F(ResultScenariosTest, TheTipsRevealGoesLineByLineWithMedalsOnlyForEarnedAwards) {
  Run("tips", MakeParams({{"award_error", Variant("yes")}, {"award_hint", Variant("no")},
                          {"award_speed", Variant("yes")}, {"award_record", Variant("no")}}));
  // The order of these names is the order of the digits in each step's text.
  const std::vector<std::string> lines = {"level_Points", "crystal_points", "levelErrors",  "award_error",
                                          "crystal_error", "levelHints",    "award_hint",   "crystal_hint",
                                          "levelTime",     "award_speed",   "total_Points", "crystal_total",
                                          "label_levelTips", "levelTips"};
  struct Step {
    int at_ms;
    const char* shown;
  };
  // 200 ms a line; the hint line without its award lasts no time, so the time follows at once.
  const Step steps[] = {
      {100, "0,0,0,0,0,0,0,0,0,0,0,0,0,0"},  {300, "1,1,0,0,0,0,0,0,0,0,0,0,0,0"},
      {500, "1,1,1,1,1,0,0,0,0,0,0,0,0,0"},  {700, "1,1,1,1,1,1,0,0,1,1,0,0,0,0"},
      {950, "1,1,1,1,1,1,0,0,1,1,1,1,0,0"},  {1150, "1,1,1,1,1,1,0,0,1,1,1,1,1,1"},
  };
  int now = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at_ms);
    // The steps hold times since the start, so only the difference is advanced: 200 ms lead from
    // the check at 100 to the one at 300.
    Advance(step.at_ms - now);
    now = step.at_ms;
    EXPECT_EQ(Shown(lines), step.shown);
  }
  EXPECT_EQ(Find("GS_Reveal", "levelTime")->GetProperty("fillcolor").AsInt(), 0xFF5F8B37);
  // Each line sparkled where it stands, with fifty sparks of half a second.
  const WidgetPtr sparks = Find("GS_Reveal", "ps_statlevel");
  // Every line stands at left 40, so the value is the same whichever line sparkled last.
  EXPECT_EQ(sparks->GetProperty("create_left").AsInt(), 40);
  EXPECT_EQ(sparks->GetProperty("init_creation_count").AsInt(), 50);
  EXPECT_EQ(sparks->GetProperty("add_LifeTime").AsInt(), 500);
  EXPECT_TRUE(Running());
  // All lines are visible at 1150 ms, yet the reveal stays in its group for a while; by 1550 ms it
  // is gone.
  Advance(400);
  EXPECT_FALSE(Running());
}

TEST_F(ResultScenariosTest, TheBonusRevealShowsItsRecordMedalOnlyWhenEarned) {
  // The run without the record comes first, because a medal shown by the other run could still be
  // visible on the shared screen.
  for (const char* record : {"no", "yes"}) {
    SCOPED_TRACE(record);
    Run("bonus", MakeParams({{"award_record", Variant(record)}}));
    Advance(2000);
    EXPECT_FALSE(Running());
    const std::string medal = std::string(record) == "yes" ? "1,1" : "0,0";
    EXPECT_EQ(Shown({"levelProgress", "level_Points", "levelHintsBonus", "levelTimeBonus", "levelTotalPoints",
                     "award_record", "award_text"}),
              "1,1,1,1,1," + medal);
  }
}

}  // namespace
}  // namespace qm::testing
