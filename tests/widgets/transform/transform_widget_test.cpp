/*
 * Checks when the transforming widgets draw their inner widget again and when they reuse a kept
 * picture, and how a smooth move places its content between pixels. The inner test_box counts its
 * draws, so a test notes the count, makes a change or lets time pass, and compares. Pixel checks
 * then make sure that the screen still looks right.
 */
#include "widgets/transform/transform_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/test_widgets.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using TransformWidgetTest = WidgetScreenTest;

constexpr char kSmoothBox[] = R"(<widget type="smooth_move_widget" name="m" visible="yes" anchor_left="10.6"
    anchor_top="4" %s><widgets><widget type="test_box" name="box" visible="yes" width="6" height="4"
    color="$FFFFFFFF"/></widgets></widget>)";

std::string SmoothBox(const std::string& attributes) {
  std::string xml = kSmoothBox;
  // The %s is a plain marker, replaced once; if it were missing, find would give npos and replace
  // would throw.
  xml.replace(xml.find("%s"), 2, attributes);
  return xml;
}

TEST_F(TransformWidgetTest, RendersAgainOnlyWhenTheInnerWidgetChanges) {
  Load(SmoothBox(""));
  const auto box = FindAs<TTestBox>("box");
  Frame();
  // Noted after the first frame, so the draws needed to show the box at all are left out.
  const int draws = box->draws;
  Frames(3);
  EXPECT_EQ(box->draws, draws) << "idle frames copy the render surface";
  box->SetColor(0xFF00FF00);
  Frame();
  EXPECT_GT(box->draws, draws);
  ExpectFullRedrawEqual();
}

TEST_F(TransformWidgetTest, ANewAngleTurnsTheKeptPictureAndAnInnerChangeRetakesIt) {
  const WidgetPtr rotate = Load(R"(<widget type="rotate_widget" name="r" visible="yes" anchor_left="30" anchor_top="20"
      angle="10"><widgets><widget type="test_box" name="box" visible="yes" width="12" height="4"/></widgets></widget>)");
  const auto box = FindAs<TTestBox>("box");
  Frame();
  const int draws = box->draws;
  rotate->SetProperty("angle", Variant(50));
  Frame();
  EXPECT_EQ(box->draws, draws) << "the inner widget is not drawn again for a turn";
  // Comes after the count is checked, since it draws the root again and could add to the count.
  ExpectFullRedrawEqual();
  box->SetColor(0xFF00FF00);
  Frame();
  EXPECT_GT(box->draws, draws);
  ExpectFullRedrawEqual();
}

TEST_F(TransformWidgetTest, SmoothMoveKeepsTheFractionInSamplingSteps) {
  const WidgetPtr move = Load(SmoothBox(""));
  const auto widget = std::dynamic_pointer_cast<TSmoothMoveWidget>(move);
  EXPECT_DOUBLE_EQ(move->GetAnchorLeft(), 10);
  EXPECT_DOUBLE_EQ(widget->GetSubX(), 0.5) << "0.6 kept as two steps of 0.25";
  EXPECT_EQ(move->GetBoundsRect(), (TRect{10, 4, 17, 9})) << "one pixel wider and higher";
  Frame();
  // The box now covers 10.5 to 16.5, so column 10 is half covered and column 11 is full.
  EXPECT_GT(Pixel(10, 5) & 0xFF, kScreenBackground & 0xFF) << "the first column half covered";
  EXPECT_LT(Pixel(10, 5) & 0xFF, 0xF0u);
  EXPECT_EQ(Pixel(11, 5), OverBackground(0xFFFFFFFF));
  move->SetProperty("anchor_left", Variant(20.3));
  Frame();
  // 0.3 is kept as one step of 0.25.
  EXPECT_DOUBLE_EQ(widget->GetSubX(), 0.25);
  ExpectFullRedrawEqual();
}

TEST_F(TransformWidgetTest, CachedFractionsLookLikeFreshOnes) {
  Load(SmoothBox(R"(caching="yes")"));
  Frame();
  // Rendered before the moves, at the fraction of 0.5 that the widget returns to at the end.
  const SurfacePtr fresh = RenderFull(screen_->Root(), 64, 48);
  const WidgetPtr move = Find("");
  move->SetProperty("anchor_left", Variant(30.6));
  Frame();
  move->SetProperty("anchor_left", Variant(10.6));
  Frame();
  // Columns 8 to 19 take in the whole box, which ends before 17, and some background on both
  // sides.
  for (int x = 8; x < 20; ++x) EXPECT_EQ(Pixel(x, 5), fresh->GetPixel(x, 5)) << x;
}

}  // namespace
}  // namespace qm::testing
