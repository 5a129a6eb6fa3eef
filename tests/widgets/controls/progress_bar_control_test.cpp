/*
 * Checks how a progress bar turns its position into the size and placement of its child picture,
 * both across and upwards. The fixture registers a picture with four coloured quarters, and the
 * tests put one or two bars on the screen, set positions and read the child's geometry. The
 * halfway case also compares the drawn result.
 */
#include "widgets/controls/progress_bar_control.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class ProgressBarControlTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    SetScreenSize(208, 96);
    // 200 x 40 in four quarters: red, green above; blue, yellow below.
    SurfacePtr picture = SolidPicture(200, 40, 0xFFD02020);
    // Every quarter has its own colour, so a bar cut from the wrong side or showing the wrong part
    // of the picture looks different.
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 200; ++x) {
        const bool right = x >= 100;
        const bool lower = y >= 20;
        picture->SetPixel(x, y, lower ? (right ? 0xFFE0E020 : 0xFF2040E0) : (right ? 0xFF20C040 : 0xFFD02020));
      }
    }
    AddTestPicture(*engine_, "quarters", picture);
  }

  // The child is called "bar" in each control, so tests reach it by path, as in "across/bar".
  static std::string Bar(const char* name, int top, const char* attributes = "") {
    return ControlXml("ProgressBarControl", name,
                      "anchor_left=\"4\" anchor_top=\"" + std::to_string(top) + R"(" width="200" height="40" )" +
                          attributes,
                      R"(<widget type="image_widget" name="bar" visible="yes" width="200" height="40" resourcename="quarters"/>)");
  }
};

TEST_F(ProgressBarControlTest, HalfwayCutsTheWidthOrKeepsTheLowerHalf) {
  // The bars take rows 4 to 43 and 52 to 91 of the 96-pixel screen, so they do not overlap.
  Load(RootXml(Bar("across", 4) + Bar("up", 52, R"(vertical="yes")")));
  Find("across")->SetProperty("position", 0.5);
  Find("up")->SetProperty("position", 0.5);
  EXPECT_EQ(Find("across/bar")->GetWidth(), 100);
  const WidgetPtr up = Find("up/bar");
  // A vertical bar fills from the bottom: half of 40 leaves a height of 20, and the top moves down
  // by the other 20.
  EXPECT_EQ(up->GetHeight(), 20);
  EXPECT_EQ(up->GetAnchorTop(), 20);
  // The picture's source moves down by the same 20 pixels, so the lower half is shown in its usual
  // place and not the upper half shifted down.
  EXPECT_EQ(up->GetProperty("resourcetop").AsInt(), 20);
  Frame();
  ExpectPicture("progress_bar/half_both_ways");
  ExpectFullRedrawEqual();
}

TEST_F(ProgressBarControlTest, PositionsStayBetweenEmptyAndFull) {
  Load(RootXml(Bar("across", 4) + Bar("up", 52, R"(vertical="yes")")));
  Find("across")->SetProperty("position", 1.7);
  EXPECT_EQ(Find("across")->GetProperty("position").AsFloat(), 1.0);
  EXPECT_EQ(Find("across/bar")->GetWidth(), 200);
  // Clamped to 0, the bar has no height and its top sits at 40 - 0, the bottom edge.
  Find("up")->SetProperty("position", -2);
  EXPECT_EQ(Find("up/bar")->GetHeight(), 0);
  EXPECT_EQ(Find("up/bar")->GetAnchorTop(), 40);
  // Going from empty to full must undo both offsets; a leftover source offset would show here.
  Find("up")->SetProperty("position", 1);
  EXPECT_EQ(Find("up/bar")->GetAnchorTop(), 0);
  EXPECT_EQ(Find("up/bar")->GetProperty("resourcetop").AsInt(), 0);
}

}  // namespace
}  // namespace qm::testing
