/*
 * Checks the widget that cuts a wedge out of its inner picture, first through the angle test alone
 * and then on the screen. Angles start at 0 to the right and grow towards the bottom of the
 * screen, so 90 points down.
 */
#include "widgets/transform/cut_sector_widget.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using CutSectorWidgetTest = WidgetScreenTest;

TEST_F(CutSectorWidgetTest, SectorsStartIncludedAndWrapAcrossZero) {
  struct Case {
    double f, s, e;
    bool inside;
  };
  // The start angle belongs to the sector and the end does not. -170 is inside 170..200 because it
  // is the same direction as 190.
  const Case cases[] = {{0, -45, 45, true},   {-45, -45, 45, true}, {45, -45, 45, false}, {90, -45, 45, false},
                        {-90, -45, 45, false}, {180, -45, 45, false}, {90, 45, 135, true}, {-90, 45, 135, false},
                        {-170, 170, 200, true}, {0, 0, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(TCutSectorWidget::InSector(c.f, c.s, c.e), c.inside) << c.f << " in " << c.s << ".." << c.e;
}

TEST_F(CutSectorWidgetTest, WedgesPointingRightAndDown) {
  AddTestPicture(*engine_, "plate", SolidPicture(40, 40, 0xFF6080C0));
  const auto load = [&](const char* start, const char* end) {
    return Load(std::string(R"(<widget type="cutsector_widget" name="c" visible="yes" anchor_left="12" anchor_top="4"
        centerx="20" centery="20" startangle=")") + start + R"(" endangle=")" + end + R"("><widgets>
        <widget type="image_widget" name="i" visible="yes" width="40" height="40" resourcename="plate"/>
        </widgets></widget>)");
  };
  load("-45", "45");
  Frame();
  // The point 15 pixels right of the centre lies inside -45..45 and is cut out, while the one 15
  // below is at 90 and stays.
  EXPECT_EQ(Pixel(12 + 35, 4 + 20), kScreenBackground);
  EXPECT_EQ(Pixel(12 + 20, 4 + 35), OverBackground(0xFF6080C0));
  ExpectPicture("transform/sector_-45_45");
  load("45", "135");
  Frame();
  // The same point below the centre is now inside 45..135.
  EXPECT_EQ(Pixel(12 + 20, 4 + 35), kScreenBackground);
  ExpectPicture("transform/sector_45_135");
}

}  // namespace
}  // namespace qm::testing
