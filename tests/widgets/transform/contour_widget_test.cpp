/*
 * Checks the outline that the contour widget draws around what its inner widget shows. The tests
 * register a picture, load the widget around it and paint a frame, then read pixels from the
 * widget's render surface or compare the screen with a stored picture. The render surface has a
 * margin as wide as the contour, so inner coordinates are shifted by that much in it.
 */
#include "widgets/transform/contour_widget.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using ContourWidgetTest = WidgetScreenTest;

std::string Contour(int thickness, const std::string& picture) {
  return R"(<widget type="contour_widget" name="c" visible="yes" anchor_left="20" anchor_top="14"
      contourcolor="$FFFFE000" contourthickness=")" + std::to_string(thickness) + R"("><widgets>
      <widget type="image_widget" name="i" visible="yes" width="20" height="20" resourcename=")" + picture +
         R"("/></widgets></widget>)";
}

TEST_F(ContourWidgetTest, ThicknessOneFillsTheSidesAndHalvesTheCorners) {
  SurfacePtr dot = SolidPicture(5, 5, 0);
  dot->SetPixel(2, 2, 0xFF0000FF);
  AddTestPicture(*engine_, "dot", dot);
  const WidgetPtr contour = Load(R"(<widget type="contour_widget" name="c" visible="yes" contourcolor="$FFFFE000">
      <widgets><widget type="image_widget" name="i" visible="yes" width="5" height="5" resourcename="dot"/></widgets>
      </widget>)");
  // The contour adds its thickness of 1 on each side of the 5 by 5 picture.
  EXPECT_EQ(contour->GetBoundsRect(), (TRect{-1, -1, 6, 6}));
  Frame();
  const SurfacePtr render = std::dynamic_pointer_cast<TContourWidget>(contour)->GetRenderSurface();
  ASSERT_TRUE(render);
  // The dot is at (3, 3) of the render surface.
  struct Case {
    int x, y;
    std::uint32_t pixel;
  };
  // Side neighbours take the full contour colour, corner neighbours about half its alpha (0x80 of
  // 0xFF), and pixels two away stay empty.
  const Case cases[] = {{3, 3, 0xFF0000FF}, {2, 3, 0xFFFFE000}, {4, 3, 0xFFFFE000}, {3, 2, 0xFFFFE000},
                        {3, 4, 0xFFFFE000}, {2, 2, 0x80FFE000}, {4, 4, 0x80FFE000}, {4, 2, 0x80FFE000},
                        {2, 4, 0x80FFE000}, {1, 3, 0}, {5, 5, 0}};
  for (const Case& c : cases) EXPECT_EQ(render->GetPixel(c.x, c.y), c.pixel) << c.x << "," << c.y;
}

TEST_F(ContourWidgetTest, OutlinesOfThicknessOneAndThree) {
  AddTestPicture(*engine_, "arrow", ArrowPicture());
  Load(Contour(1, "arrow"));
  Frame();
  ExpectPicture("transform/contour_1");
  // A second load replaces the first widget as the screen's root.
  Load(Contour(3, "arrow"));
  Frame();
  ExpectPicture("transform/contour_3");
}

TEST_F(ContourWidgetTest, AHiddenInnerWidgetLeavesOnlyItsOutline) {
  AddTestPicture(*engine_, "arrow", ArrowPicture());
  const WidgetPtr contour = Load(Contour(1, "arrow"));
  Find("i")->SetVisible(false);
  Frame();
  const SurfacePtr render = std::dynamic_pointer_cast<TContourWidget>(contour)->GetRenderSurface();
  // The 1 added to each coordinate is the contour's margin in the render surface.
  EXPECT_EQ(render->GetPixel(1 + 5, 1 + 10), 0u) << "the shaft is not drawn";
  EXPECT_EQ(render->GetPixel(1 + 5, 1 + 7), 0xFFFFE000u) << "its outline is";
  contour->SetProperty("showcontour", Variant(false));
  Frame();
  // The surface pointer is the one taken before, so this holds only while the widget keeps drawing
  // into the same surface.
  EXPECT_EQ(render->GetPixel(1 + 5, 1 + 7), 0u);
}

}  // namespace
}  // namespace qm::testing
