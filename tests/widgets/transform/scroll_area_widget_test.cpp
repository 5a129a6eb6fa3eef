/*
 * Checks that the scroll area shows a window onto a wider inner picture, that the mouse position
 * follows the shift, and that a new shift repaints the area.
 */
#include "widgets/transform/scroll_area_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using ScrollAreaWidgetTest = WidgetScreenTest;

TEST_F(ScrollAreaWidgetTest, ShowsTheInnerColumnsFromItsShift) {
  // The area ends at column 110, beyond the default width of 64.
  SetScreenSize(128, 64);
  // Column x of the strip has blue x.
  SurfacePtr strip = SolidPicture(200, 50, 0);
  // The red lines on every tenth row leave the blue channel untouched, and the checks read the
  // column from blue.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) strip->SetPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x) | (y % 10 == 0 ? 0xFF0000u : 0));
  AddTestPicture(*engine_, "strip", strip);
  const WidgetPtr area = Load(R"(<widget type="scrollarea_widget" name="s" visible="yes" anchor_left="10" anchor_top="5"
      width="100" height="50" shiftleft="20"><widgets><widget type="image_widget" name="i" visible="yes" width="200"
      height="50" resourcename="strip"/></widgets></widget>)");
  Frame();
  const auto column = [](std::uint32_t x) { return OverBackground(0xFF000000u | x) & 0xFF; };
  EXPECT_EQ(Pixel(10, 6) & 0xFF, column(20));
  // The last of the 100 columns shows 20 + 99 = 119.
  EXPECT_EQ(Pixel(109, 6) & 0xFF, column(119));
  EXPECT_EQ(Pixel(110, 6), kScreenBackground);
  EXPECT_EQ(Find("i")->ScreenToOwner({10, 5}), (TPoint{20, 0})) << "the mouse reaches the shifted point";
  ExpectPicture("transform/scroll_shift_20");
  area->SetProperty("shiftleft", Variant(30));
  Frame();
  EXPECT_EQ(Pixel(10, 6) & 0xFF, column(30));
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm::testing
