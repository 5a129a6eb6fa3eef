/*
 * Loads a track bar from widget XML and drives it by property writes, mouse messages and key
 * messages, then checks its position, the slider's anchor and the events the screen has recorded.
 * TrackBar() builds the screen content; the small helpers look the slider up by path, so they need
 * a loaded bar. The bar is 100 wide and its slider 10, which leaves 90 pixels of travel, and the
 * expected anchors follow from that.
 */
#include "widgets/controls/track_bar_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/control_events.h"

namespace qm::testing {
namespace {

using platform::WM_KEYDOWN;
using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;
using platform::WM_MOUSEMOVE;

class TrackBarControlTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    SetScreenSize(128, 48);
  }

  // A 100 x 10 bar at (10, 20) with a 10 x 10 slider that looks different while dragged.
  std::shared_ptr<TTrackBarControl> TrackBar(const std::string& attributes) {
    // The slider is a group of two boxes of equal size. The selected one starts hidden, so its
    // visibility tells Dragged() whether a drag is going on.
    const std::string slider = std::string(R"(<widget type="group_widget" name="image_slider" visible="yes"><widgets>)") +
                               BoxXml("image_slidernormal", "$FF00FF00", R"(width="10" height="10")") +
                               BoxXml("image_sliderselected", "$FFFF0000", R"(visible="no" width="10" height="10")") +
                               "</widgets></widget>";
    Load(RootXml(ControlXml("TrackBarControl", "bar",
                            R"(anchor_left="10" anchor_top="20" width="100" height="10" tabstop="yes" )" + attributes,
                            slider)));
    return FindAs<TTrackBarControl>("bar");
  }

  double SliderLeft() { return Find("bar/image_slider")->GetAnchorLeft(); }
  bool Dragged() { return Find("bar/image_slider/image_sliderselected")->IsVisible(); }
  size_t Reports() { return screen_->events.size(); }
};

TEST_F(TrackBarControlTest, PositionsSnapToTheStepWithinTheRange) {
  struct Case {
    const char* what;
    const char* attributes;
    int written;
    int shown;
  };
  // The step is rounded first and the range applied after. 10 / 4 = 2.5 goes to the even 2 and
  // shows 8; 14 / 4 = 3.5 goes to 4, giving 16, which the maximum cuts to 14.
  const std::vector<Case> cases = {
      {"halfway rounds to the even step", R"(max="10" frequency="4")", 10, 8},
      {"above the maximum", R"(max="10" frequency="4")", 11, 10},
      {"a step past the maximum is kept in range", R"(max="14" frequency="4")", 14, 14},
      {"frequency 0 counts as 1", R"(max="10" frequency="0")", 7, 7},
  };
  for (const Case& c : cases) {
    const auto bar = TrackBar(c.attributes);
    bar->SetProperty("position", c.written);
    EXPECT_EQ(bar->GetProperty("position").AsInt(), c.shown) << c.what;
    EXPECT_GE(bar->GetFrequency(), 1) << c.what;
  }
}

TEST_F(TrackBarControlTest, APositionMovesTheSliderAndReportsOnlyChanges) {
  const auto bar = TrackBar(R"(max="10")");
  bar->SetProperty("position", 5);
  // 5 of 10 is half of the 90 pixels of travel.
  EXPECT_EQ(SliderLeft(), 45);
  bar->SetProperty("position", 5);
  bar->SetProperty("position", "no number");
  bar->SetProperty("max", 20);
  EXPECT_EQ(SliderLeft(), 45) << "a new maximum does not move the slider";
  // One event for four writes: the repeated 5, the text that is no number and the new maximum
  // report nothing.
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>{{"bar", evTrackBarChanged}}));
}

TEST_F(TrackBarControlTest, DraggingFollowsThePointerToBothEnds) {
  const auto bar = TrackBar(R"(max="10")");
  EXPECT_FALSE(Dragged());
  // x = 60 lies on the bar, but the slider covers x from 10 to 20 at position 0.
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 60, 25)) << "a press off the slider does not move it";
  // The press lands 4 pixels into the slider, and the drag keeps that distance: slider anchor =
  // pointer x - 10 - 4, held within 0 to 90.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 14, 25));
  EXPECT_TRUE(Dragged());
  Mouse(WM_MOUSEMOVE, 13, 25);
  EXPECT_EQ(Reports(), 0u) << "no change, no report";
  Mouse(WM_MOUSEMOVE, 500, 25);
  EXPECT_EQ(bar->GetPosition(), 10);
  EXPECT_EQ(SliderLeft(), 90);
  // 59 - 14 = 45, the middle of the travel, so position 5.
  Mouse(WM_MOUSEMOVE, 59, 25);
  EXPECT_EQ(bar->GetPosition(), 5);
  // 56 - 14 = 42, which is 4.67 of 10 and still rounds to position 5, so this move adds no report.
  Mouse(WM_MOUSEMOVE, 56, 25);
  EXPECT_EQ(SliderLeft(), 42) << "the slider follows the pointer without snapping";
  Mouse(WM_MOUSEMOVE, -300, 25);
  EXPECT_EQ(bar->GetPosition(), 0);
  // The release comes from far outside the bar and must still end the drag and give up the
  // capture.
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, -300, 25));
  EXPECT_FALSE(Dragged());
  EXPECT_EQ(screen_->GetCapture(), nullptr);
  // The three reports are the changes to 10, 5 and 0.
  EXPECT_EQ(Reports(), 3u);
}

TEST_F(TrackBarControlTest, ADisabledBarIgnoresPresses) {
  const auto bar = TrackBar(R"(max="10" enabled="no")");
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 14, 25));
  Mouse(WM_MOUSEMOVE, 500, 25);
  EXPECT_EQ(bar->GetPosition(), 0);
  EXPECT_FALSE(Dragged());
}

TEST_F(TrackBarControlTest, KeysStepAlongItsOwnAxisOnly) {
  struct Case {
    const char* what;
    const char* attributes;
    std::uintptr_t key;
    int start;
    bool handled;
    int after;
  };
  // A key that changes nothing or belongs to the other axis must come back unhandled, so that the
  // caller can use it for something else.
  const std::vector<Case> cases = {
      {"End", R"(max="10" frequency="2")", 35, 4, true, 10},
      {"Home", R"(max="10" frequency="2")", 36, 4, true, 0},
      {"Right", R"(max="10" frequency="2")", 39, 4, true, 6},
      {"Left", R"(max="10" frequency="2")", 37, 4, true, 2},
      {"Left at the minimum", R"(max="10" frequency="2")", 37, 0, false, 0},
      {"Down on a horizontal bar", R"(max="10" frequency="2")", 40, 4, false, 4},
      {"Left on a vertical bar", R"(max="10" frequency="2" vertical="yes")", 37, 4, false, 4},
      {"Down on a vertical bar", R"(max="10" frequency="2" vertical="yes")", 40, 4, true, 6},
  };
  for (const Case& c : cases) {
    const auto bar = TrackBar(c.attributes);
    bar->SetPosition(c.start);
    screen_->SetFocus(bar);
    EXPECT_EQ(Key(WM_KEYDOWN, c.key), c.handled) << c.what;
    EXPECT_EQ(bar->GetPosition(), c.after) << c.what;
  }
}

}  // namespace
}  // namespace qm::testing
