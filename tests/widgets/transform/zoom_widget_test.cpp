/*
 * Checks zooming and rotating about a chosen centre: the bounds, the picture, the way back from
 * screen to inner coordinates, and what happens at extreme zooms. The fixture loads the widget
 * under test around a 20 by 20 arrow and anchors it at (32, 24), the middle of the default 64 by
 * 48 screen.
 */
#include "widgets/transform/zoom_widget.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

class ZoomWidgetTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    AddTestPicture(*engine_, "arrow", ArrowPicture());
  }
  WidgetPtr LoadAround(const std::string& type, const std::string& attributes) {
    return Load(R"(<widget type=")" + type + R"(" name="t" visible="yes" anchor_left="32" anchor_top="24" )" +
                attributes + R"(><widgets><widget type="image_widget" name="arrow" visible="yes" width="20"
                height="20" resourcename="arrow"/></widgets></widget>)");
  }
};

TEST_F(ZoomWidgetTest, ZoomKeepsItsCentreAtTheAnchorAndMapsTheMouseBack) {
  const WidgetPtr zoom = LoadAround("zoom_widget", R"(zoom="2" centerx="10" centery="10")");
  // The centre (10, 10) lies on the anchor, so the left edge is 32 - 2 x 10 = 12. The doubled
  // picture takes 40 pixels and the bounds one more, which gives 53.
  EXPECT_EQ(zoom->GetBoundsRect(), (TRect{12, 4, 53, 45}));
  Frame();
  ExpectPicture("transform/zoom_2_about_10_10");
  EXPECT_EQ(Find("arrow")->ScreenToOwner({32, 24}), (TPoint{10, 10}));
  EXPECT_EQ(Find("arrow")->ScreenToOwner({12, 4}), (TPoint{0, 0}));
}

TEST_F(ZoomWidgetTest, ZoomsOfNothingBecomeOneHundredth) {
  const WidgetPtr loaded = LoadAround("zoom_widget", R"(zoom="0")");
  EXPECT_DOUBLE_EQ(*loaded->GetProperty("zoomx").TryFloat(), 0.01);
  EXPECT_DOUBLE_EQ(*loaded->GetProperty("zoomy").TryFloat(), 0.01);
  loaded->SetProperty("zoom", Variant(3.0));
  // A small negative zoom is raised to 0.01 as well, also when set for one axis.
  loaded->SetProperty("zoomy", Variant(-0.001));
  EXPECT_DOUBLE_EQ(*loaded->GetProperty("zoomy").TryFloat(), 0.01);
  Frame();
  loaded->SetProperty("zoom", Variant(0));
  EXPECT_DOUBLE_EQ(*loaded->GetProperty("zoom").TryFloat(), 0.01);
  Frame();
  ExpectFullRedrawEqual();
}

TEST_F(ZoomWidgetTest, RenderSurfacesBeyondTheLimitDrawNothing) {
  // At 1000 the arrow would need a surface about 20000 pixels wide.
  const WidgetPtr zoom = LoadAround("zoom_widget", R"(zoom="1000")");
  Frame();
  EXPECT_EQ(Pixel(32, 24), kScreenBackground);
  EXPECT_FALSE(std::dynamic_pointer_cast<TZoomWidget>(zoom)->GetRenderSurface());
}

TEST_F(ZoomWidgetTest, RotationsZoomedBeyondAnySizeDrawNothingAndMapTheMouse) {
  LoadAround("rotate_widget", R"(zoom="1e308")");
  Frame();
  EXPECT_EQ(Pixel(32, 24), kScreenBackground);
  // Nothing is compared here: the call only has to return, though 1e308 times the picture's size
  // is beyond the range of a double.
  Find("arrow")->ScreenToOwner({32, 24});
}

TEST_F(ZoomWidgetTest, RotationsAtZeroAndFortyFiveDegrees) {
  const WidgetPtr plain = LoadAround("rotate_widget", R"(angle="0" centerx="10" centery="10")");
  // The picture's corner is sqrt(200), about 14.14, from the centre; 28.28 is cut to 28, and 1 is
  // added.
  EXPECT_EQ(plain->GetWidth(), 29) << "a square of side Trunc(2 x radius) + 1";
  Frame();
  ExpectPicture("transform/rotate_0");
  LoadAround("rotate_widget", R"(angle="45" centerx="10" centery="10")");
  Frame();
  ExpectPicture("transform/rotate_45");
}

TEST_F(ZoomWidgetTest, TimedRotationTurnsOnceABackwardsRotationTime) {
  const WidgetPtr timed = LoadAround("rotate_widget_timed", R"(rotate="yes" startangle="0" rotationtime="1000"
      centerx="10" centery="10")");
  Frame(250);
  // 250 of 1000 ms is a quarter turn, and the turn runs backwards, so the angle is -90.
  EXPECT_DOUBLE_EQ(*timed->GetProperty("angle").TryFloat(), -90);
  ExpectPicture("transform/rotate_timed_250");
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm::testing
