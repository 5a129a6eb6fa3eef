/*
 * Tests the cell widget through its named properties: each test loads a small cell from XML, sets
 * properties such as state or highlight, and checks which child boxes are visible and what their
 * clocks read. LoadCell builds the cell, Looks sums up the three boxes as letters, and Frames lets
 * time pass where a clock matters.
 */
#include "puzzle/board/quillamore_cell.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/puzzle_classes.h"
#include "tests/widgets/widget_test_support.h"

namespace qm {
namespace {

class QuillamoreCellTest : public testing::WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    RegisterPuzzleClasses();
  }

  // A cell whose looks are boxes; Extra goes inside its "widgets".
  WidgetPtr LoadCell(const std::string& full_attributes = {}, const std::string& extra = {}) {
    // Only closed starts visible, so a fresh cell reads as "c". The text of full_attributes lands
    // inside the tag of the full box, which lets a test make two looks visible at once.
    return Load(R"(<widget type="QuillamoreCell" name="cell0_0" visible="yes" anchor_left="4" anchor_top="4"><widgets>
        <widget type="test_box" name="closed" visible="yes" width="8" height="8" color="$FF808080" extraparams="\highlight=no"/>
        <widget type="test_box" name="full" width="8" height="8" color="$FF202020" )" + full_attributes + R"(/>
        <widget type="test_box" name="empty" width="8" height="8" color="$FFE0E0E0"/>)" + extra + R"(
      </widgets></widget>)");
  }

  // "c", "f", "e" for each visible look, in that order.
  std::string Looks() {
    std::string looks;
    if (Find("closed")->IsVisible()) looks += "c";
    if (Find("full")->IsVisible()) looks += "f";
    if (Find("empty")->IsVisible()) looks += "e";
    return looks;
  }

  int FullClock() { return static_cast<int>(Find("full")->GetProperty("currenttime").AsInt()); }
};

TEST_F(QuillamoreCellTest, EachStateShowsItsOwnLookAndAnyOtherShowsNone) {
  const WidgetPtr cell = LoadCell();
  struct Case {
    const char* state;
    const char* looks;
  };
  // The cell starts closed, so closed comes only after empty, which makes each step a real change.
  // The last case shows that a cell can come back from invisible.
  for (const Case& c : {Case{"full", "f"}, Case{"empty", "e"}, Case{"closed", "c"}, Case{"invisible", ""},
                        Case{"full", "f"}}) {
    cell->SetProperty("state", Variant(c.state));
    EXPECT_EQ(cell->GetProperty("state").AsString(), c.state);
    EXPECT_EQ(Looks(), c.looks) << "state " << c.state;
  }
}

TEST_F(QuillamoreCellTest, AttachingCallsTheCellClosedWithoutTouchingTheLooksTheDataShow) {
  // No single state shows both closed and full, so reading "cf" proves that attaching left the
  // boxes alone.
  LoadCell(R"(visible="yes")");
  EXPECT_EQ(Find("")->GetProperty("state").AsString(), "closed");
  EXPECT_EQ(Looks(), "cf") << "the data's looks stay until the state changes";
}

TEST_F(QuillamoreCellTest, TheFullLookRestartsEachTimeTheCellOpensButNotWhenItStaysOpen) {
  const WidgetPtr cell = LoadCell();
  cell->SetProperty("state", Variant("full"));
  Frames(3);
  const int running = FullClock();
  EXPECT_GT(running, 0);
  cell->SetProperty("state", Variant("full"));
  EXPECT_EQ(FullClock(), running) << "the same state changes nothing";
  cell->SetProperty("state", Variant("closed"));
  // No frame runs after the cell reopens, so the restarted clock must read exactly 0.
  cell->SetProperty("state", Variant("full"));
  EXPECT_EQ(FullClock(), 0);
}

TEST_F(QuillamoreCellTest, HighlightReachesTheClosedLookOnlyWhileTheCellIsClosed) {
  const WidgetPtr cell = LoadCell();
  const WidgetPtr closed = Find("closed");
  cell->SetProperty("highlight", Variant("yes"));
  EXPECT_TRUE(closed->GetProperty("highlight").AsBool());
  // Highlight is taken off while the cell is still closed, so a "yes" found on the closed box
  // later could only come from the loop below.
  cell->SetProperty("highlight", Variant("no"));
  EXPECT_FALSE(closed->GetProperty("highlight").AsBool());

  for (const char* state : {"full", "empty"}) {
    cell->SetProperty("state", Variant(state));
    cell->SetProperty("highlight", Variant("yes"));
    EXPECT_FALSE(closed->GetProperty("highlight").AsBool()) << state;
  }
}

TEST_F(QuillamoreCellTest, ADelayedStateWaitsForTheCellsClockToReachZero) {
  const WidgetPtr cell = LoadCell();
  cell->SetProperty("state_to_set", Variant("invisible"));
  cell->SetProperty("currenttime", Variant(-300));
  EXPECT_EQ(cell->GetProperty("state_to_set").AsString(), "invisible");
  // A frame adds 10 ms: 29 frames bring the clock from -300 to -10, and the next one brings it to
  // 0, where the state changes.
  Frames(29);
  EXPECT_EQ(Looks(), "c") << "10 ms before its time";
  EXPECT_EQ(cell->GetProperty("state").AsString(), "closed");
  Frame();
  EXPECT_EQ(Looks(), "");
  EXPECT_EQ(cell->GetProperty("state").AsString(), "invisible");
  ExpectFullRedrawEqual();
}

TEST_F(QuillamoreCellTest, TheFinalAnimationReplacesTheFullLookFromTheGivenStart) {
  const WidgetPtr plain = LoadCell();
  EXPECT_EQ(plain->GetProperty("final_animation_duration").AsInt(), 0) << "without the child";
  // No expectation follows these two calls: without the child they only have to return.
  plain->SetProperty("play_final_animation", Variant(-40));
  plain->SetProperty("state", Variant("full"));

  // The child is loaded hidden and paused, so finding it visible and running shows that the cell
  // restarted it.
  const WidgetPtr cell = LoadCell({}, R"(<widget type="test_box" name="final_animation" width="8" height="8"
      paused="yes" extraparams="\animationtime=400"/>)");
  EXPECT_EQ(cell->GetProperty("final_animation_duration").AsInt(), 400);
  cell->SetProperty("state", Variant("full"));
  cell->SetProperty("play_final_animation", Variant(-40));
  const WidgetPtr animation = Find("final_animation");
  EXPECT_TRUE(animation->IsVisible());
  EXPECT_FALSE(animation->IsPaused()) << "restarted";
  EXPECT_EQ(animation->GetProperty("currenttime").AsInt(), -40);
  EXPECT_EQ(Looks(), "");
}

}  // namespace
}  // namespace qm
