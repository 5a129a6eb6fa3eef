/*
 * Checks that the masked widget shows its inner picture only where the mask picture has alpha, and
 * shows nothing when the mask's name finds no picture.
 */
#include "widgets/transform/masked_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using MaskedWidgetTest = WidgetScreenTest;

TEST_F(MaskedWidgetTest, InnerPixelsSurviveWhereTheMaskHasAlpha) {
  // The mask's upper-left triangle keeps the picture; any alpha above 0 counts.
  SurfacePtr mask = SolidPicture(20, 20, 0);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20 - y; ++x) mask->SetPixel(x, y, 0x01000000);
  AddTestPicture(*engine_, "mask", mask);
  AddTestPicture(*engine_, "plate", SolidPicture(20, 20, 0xFF6080C0));
  const WidgetPtr masked = Load(R"(<widget type="masked_widget" name="m" visible="yes" anchor_left="20" anchor_top="10"
      resourcename="mask"><widgets><widget type="image_widget" name="i" visible="yes" width="20" height="20"
      resourcename="plate"/></widgets></widget>)");
  Frame();
  // Mask pixel (1, 1) has an alpha of 1 in 255, yet the picture shows at full strength: the mask
  // selects pixels and does not fade them.
  EXPECT_EQ(Pixel(21, 11), OverBackground(0xFF6080C0));
  // Mask pixel (18, 18) lies outside the triangle, as 18 + 18 is not below 20.
  EXPECT_EQ(Pixel(38, 28), kScreenBackground);
  ExpectPicture("transform/mask");
  masked->SetProperty("resourcename", Variant("none"));
  Frame();
  EXPECT_EQ(Pixel(21, 11), kScreenBackground) << "without its mask nothing is drawn";
}

}  // namespace
}  // namespace qm::testing
