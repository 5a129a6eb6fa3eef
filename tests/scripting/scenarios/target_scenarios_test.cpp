/*
 * Checks the scenarios that take hold of another widget and change its transparency or position
 * while a clock runs. The fixture loads a tree with a box and a scenario named "fx", hands the box
 * over through the "widget" property, and the tests move time on with Frame. They then read mostly
 * the box: its level, anchors, visibility and owner. The last test sends a saved scenario through
 * the same loading path.
 */
#include "scripting/scenarios/target_scenarios.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "scripting/scripting_classes.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class TargetScenarioTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    RegisterScriptingClasses();
  }

  // A root with the target box "box" (level 200, at 7, 8) and the scenario "fx".
  void LoadWithScenario(const std::string& scenario) {
    Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
        <widget type="test_box" name="box" visible="yes" transparentlevel="200" anchor_left="7" anchor_top="8"
                width="4" height="4"/>)" +
         scenario + "</widgets></widget>");
    box = Find("box");
    ASSERT_TRUE(box);
    ASSERT_TRUE(Find("fx"));
    // The scenario acts on the box from this call on, before any frame: the first case of the
    // table finds the start level 255 in place of 200.
    Find("fx")->SetProperty("widget", Variant(box));
  }

  WidgetPtr box;
};

constexpr const char* kFade =
    R"(<widget type="transparent_scenario" name="fx" timetolive="1000" start_trans_level="255" end_trans_level="0"
               makeinvisible="yes"/>)";
constexpr const char* kFadeStaying =
    R"(<widget type="transparent_scenario" name="fx" timetolive="1000" start_trans_level="0" end_trans_level="100"/>)";
constexpr const char* kMove =
    R"(<widget type="move_scenario" name="fx" timetolive="1000" endposx="100" endposy="50"/>)";
constexpr const char* kNoDuration =
    R"(<widget type="transparent_scenario" name="fx" start_trans_level="10" end_trans_level="20"/>)";

TEST_F(TargetScenarioTest, RunsItsTargetAlongTheClockAndGivesItBackAtTheEnd) {
  struct Case {
    const char* what;
    const char* scenario;
    int elapsed;        // clock after the frames of 10 ms... in one frame
    int level;          // the target's transparent level
    double left, top;   // its anchors
    bool visible;
    bool scenario_alive;
  };
  // The fade adds a truncated quotient to its start level: at 250 of 1000, -255 * 250 / 1000 is
  // -63.75, cut to -63, so the level is 192; at 999 it is -254, which leaves 1. Moves keep
  // fractions, 100 * 333 / 1000 = 33.3, and without a start position run from 0, 0, not from the
  // box's 7, 8. At the end the level returns to 200, but a moved box stays at the end position.
  const Case cases[] = {
      {"taking the target sets the start level at once", kFade, 0, 255, 7, 8, true, true},
      {"a quarter of the fade, the quotient truncated", kFade, 250, 192, 7, 8, true, true},
      {"half of the fade", kFade, 500, 128, 7, 8, true, true},
      {"just before the end", kFade, 999, 1, 7, 8, true, true},
      {"at the end the old level is back and the target hides", kFade, 1000, 200, 7, 8, false, false},
      {"without makeinvisible the target stays shown", kFadeStaying, 1000, 200, 7, 8, true, false},
      {"a rising fade", kFadeStaying, 300, 30, 7, 8, true, true},
      {"a move halfway", kMove, 500, 255, 50, 25, true, true},
      {"a move divides in floating point", kMove, 333, 255, 33.3, 16.65, true, true},
      {"a move ends exactly at the end position", kMove, 1000, 200, 100, 50, true, false},
      {"without a duration the first positive tick ends it", kNoDuration, 10, 200, 7, 8, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadWithScenario(c.scenario);
    // Zero elapsed runs no frame at all, so that case sees the effect of setting the target alone.
    if (c.elapsed > 0) Frame(c.elapsed);
    EXPECT_EQ(box->GetTransparentLevel(), c.level);
    EXPECT_NEAR(box->GetAnchorLeft(), c.left, 1e-9);
    EXPECT_NEAR(box->GetAnchorTop(), c.top, 1e-9);
    EXPECT_EQ(box->IsVisible(), c.visible);
    EXPECT_EQ(Find("fx") != nullptr, c.scenario_alive);
  }
}

// Deleting the scenario at half time finishes the move as the clock would: the box goes from 50 to
// the end position 100 and has its level of 200 again.
TEST_F(TargetScenarioTest, ReleasesTheTargetInEveryEnding) {
  LoadWithScenario(kMove);
  Frame(500);
  // Fetched before the deletion, because afterwards the scenario can no longer be found by name.
  const WidgetPtr fx = Find("fx");
  screen_->Root()->GetChildren()->Delete(Variant("fx"));  // the owner ends it early
  EXPECT_EQ(box->GetAnchorLeft(), 100);
  EXPECT_EQ(box->GetTransparentLevel(), 200);
  EXPECT_FALSE(fx->GetProperty("widget").AsInterface());
}

TEST_F(TargetScenarioTest, ANewTargetDetachesTheOldOneFromItsOwner) {
  LoadWithScenario(kFade);
  Frame(250);
  const WidgetPtr fx = Find("fx");
  const auto other = CreateFromXml(R"(<widget type="test_box" name="other"/>)");
  fx->SetProperty("widget", Variant(other));
  EXPECT_FALSE(box->GetOwner()) << "the old target left its owner";
  EXPECT_EQ(box->GetTransparentLevel(), 192) << "and keeps the level it had";
  EXPECT_EQ(fx->GetProperty("widget").AsInterface(), other);
  EXPECT_EQ(other->GetTransparentLevel(), 192) << "the new target starts at the current level";
  fx->SetProperty("widget", Variant(7));
  EXPECT_FALSE(fx->GetProperty("widget").AsInterface()) << "a value that is no widget leaves no target";
  Frame(250);
  EXPECT_TRUE(Find("fx")) << "without a target only the clock runs";
}

TEST_F(TargetScenarioTest, SavedScenariosLoadBackAndRunTheSame) {
  const WidgetPtr original = CreateFromXml(
      R"(<widget type="move_scenario" name="fx" timetolive="1000" start_trans_level="100" end_trans_level="0"
                 makeinvisible="yes" startposx="-10" startposy="4" endposx="90" endposy="54"/>)");
  ASSERT_TRUE(original);
  auto document = std::make_shared<TXMLStorage>();
  ASSERT_TRUE(document->NewDocument("widget"));
  ASSERT_TRUE(SavePersistent(original, document));
  // LoadWithScenario puts this text straight into the widgets element; if there is none, the empty
  // string leaves "fx" missing and its check fails.
  const std::string xml = document->GetXmlText().value_or("");
  LoadWithScenario(xml);
  EXPECT_EQ(box->GetTransparentLevel(), 100) << xml;
  // Halfway, the level is 100 - 50 = 50, the left anchor -10 + 100 / 2 = 40 and the top anchor 4 +
  // 50 / 2 = 29.
  Frame(500);
  EXPECT_EQ(box->GetTransparentLevel(), 50);
  EXPECT_EQ(box->GetAnchorLeft(), 40);
  EXPECT_EQ(box->GetAnchorTop(), 29);
  Frame(500);
  EXPECT_FALSE(box->IsVisible());
  EXPECT_EQ(box->GetAnchorLeft(), 90);
}

}  // namespace
}  // namespace qm::testing
