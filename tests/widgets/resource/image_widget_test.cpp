/*
 * Checks a widget that shows a rectangle of a picture resource: which pixels it draws, which ones
 * take a hit, how a fill colour replaces the picture's own colours, and what happens without a
 * picture. Most tests use HalfPicture, whose edge between transparent and red at column 10 shows
 * exactly which part of the picture landed where.
 */
#include "widgets/resource/image_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using ImageWidgetTest = WidgetScreenTest;

// 20 x 10: the left half transparent, the right half opaque red.
SurfacePtr HalfPicture() {
  SurfacePtr picture = SolidPicture(20, 10, 0xFFFF0000);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) picture->SetPixel(x, y, 0);
  return picture;
}

TEST_F(ImageWidgetTest, DrawsItsRectangleOfTheImageAndRepaintsWhenItMoves) {
  AddTestPicture(*engine_, "half", HalfPicture());
  const WidgetPtr image = Load(R"(<widget type="image_widget" name="i" visible="yes" anchor_left="4" anchor_top="2"
      width="10" height="10" resourcename="half" resourceleft="5"/>)");
  Frame();
  // Screen column 4 + k shows image column 5 + k, so the edge at image column 10 falls on screen
  // column 9.
  EXPECT_EQ(Pixel(4 + 4, 3), kScreenBackground) << "image column 9 is transparent";
  EXPECT_EQ(Pixel(4 + 5, 3), OverBackground(0xFFFF0000)) << "image column 10 is red";
  image->SetProperty("resourceleft", Variant(10));
  Frame();
  // The same screen pixel would have shown image column 5, which is transparent, before
  // resourceleft changed.
  EXPECT_EQ(Pixel(4, 3), OverBackground(0xFFFF0000));
  image->SetProperty("anchor_left", Variant(30));
  Frame();
  // The widget has left its old place, so the background there must have been restored as well as
  // the new place painted.
  ExpectFullRedrawEqual();
}

TEST_F(ImageWidgetTest, HitsOnlyOpaquePixelsOfTheShownRectangle) {
  AddTestPicture(*engine_, "half", HalfPicture());
  const WidgetPtr image = Load(R"(<widget type="image_widget" name="i" visible="yes" mousestop="yes"
      anchor_left="30" anchor_top="10" width="10" height="10" resourcename="half" resourceleft="5"/>)");
  struct Case {
    const char* what;
    TPoint point;
    bool hit;
  };
  const Case cases[] = {
      {"image column 9 is transparent", {34, 15}, false},
      {"image column 10 is opaque", {35, 15}, true},
      {"outside the bounds", {41, 15}, false},
  };
  // Point 34 is 4 columns into the widget, and 4 + 5 = 9 is a transparent image column; 35 leads
  // to column 10. The bounds end before 40.
  for (const Case& c : cases) EXPECT_EQ(image->HitTest(c.point, false), c.hit) << c.what;
  image->SetProperty("resourcename", Variant("none"));
  // This is the point that missed above, where the picture was transparent.
  EXPECT_TRUE(image->HitTest({34, 15}, false)) << "without an image the bounds alone count";
}

TEST_F(ImageWidgetTest, FillColourPaintsThroughTheImageAlphaAndNeedsItsOwnAlpha) {
  AddTestPicture(*engine_, "half", HalfPicture());
  const WidgetPtr image = Load(R"(<widget type="image_widget" name="i" visible="yes" width="20" height="10"
      resourcename="half" drawmode="fillcolor" fillcolor="$0000FF00"/>)");
  Frame();
  EXPECT_EQ(Pixel(15, 5), kScreenBackground) << "a colour without alpha byte draws nothing";
  image->SetProperty("fillcolor", Variant("$FF00FF00"));
  Frame();
  // Pure green although the picture is red here: only the picture's alpha is used, not its colour.
  EXPECT_EQ(Pixel(15, 5), 0xFF00FF00u);
  EXPECT_EQ(Pixel(5, 5), kScreenBackground) << "transparent image pixels stay unpainted";
  EXPECT_EQ(image->GetProperty("fillcolor").TryInt(), 0xFF00FF00);
}

TEST_F(ImageWidgetTest, MissingOrForeignResourcesDrawNothing) {
  AddTestFont(*engine_, "font");
  const WidgetPtr image = Load(R"(<widget type="image_widget" name="i" visible="yes" width="20" height="10"
      resourcename="nothing"/>)");
  Frame();
  EXPECT_EQ(Pixel(5, 5), kScreenBackground);
  // The XML names no drawmode, so the 0 read back is the default that the bad index left in place.
  image->SetProperty("drawmode", Variant(9));
  EXPECT_EQ(image->GetProperty("drawmode").TryInt(), 0) << "an index outside the choices is ignored";
}

}  // namespace
}  // namespace qm::testing
