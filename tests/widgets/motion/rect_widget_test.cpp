/*
 * Paints a plain rectangle on the test screen and reads single pixels back, to check its edges,
 * its colour's alpha and its opacity.
 */
#include "widgets/motion/rect_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using RectWidgetTest = WidgetScreenTest;

TEST_F(RectWidgetTest, PaintsItsColourScaledByItsAlphaAndOpacity) {
  const WidgetPtr rect = Load(R"(<widget type="rect_widget" name="r" visible="yes" anchor_left="2" anchor_top="3"
      width="10" height="5" color="$FF00FF00"/>)");
  Frame();
  EXPECT_EQ(Pixel(2, 3), 0xFF00FF00u);
  // The rectangle covers columns 2 to 11 and rows 3 to 7, so this is its last pixel and column 12
  // is the first one outside.
  EXPECT_EQ(Pixel(11, 7), 0xFF00FF00u);
  EXPECT_EQ(Pixel(12, 7), kScreenBackground);
  rect->SetProperty("color", Variant("$0000FF00"));
  Frame();
  EXPECT_EQ(Pixel(5, 5), kScreenBackground) << "a colour with alpha 0 draws nothing";
  rect->SetProperty("color", Variant("$FF0000FF"));
  rect->SetProperty("transparentlevel", Variant(128));
  rect->SetProperty("width", Variant(20));
  Frame();
  // Column 20 lies inside only since the width became 20, so this pixel also proves that the new
  // area is painted.
  const std::uint32_t half = Pixel(20, 5);
  EXPECT_GT(half & 0xFF, kScreenBackground & 0xFF) << "half way to blue";
  EXPECT_LT(half & 0xFF, 0xF0u);
  ExpectFullRedrawEqual();
  EXPECT_TRUE(rect->GetProperty("color").IsEmpty()) << "the colour is not readable";
}

}  // namespace
}  // namespace qm::testing
