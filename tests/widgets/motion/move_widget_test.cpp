/*
 * Checks widgets that move from a start to an end position during their time to live, on a line or
 * on an arc, and then die. Each test loads one from XML, moves the clock with Frame and reads the
 * anchor, the opacity and the dead flag.
 */
#include "widgets/motion/move_widget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using MoveWidgetTest = WidgetScreenTest;

TEST_F(MoveWidgetTest, TravelsTheLineAndFadesOverItsTimeToLive) {
  const WidgetPtr move = Load(R"(<widget type="move_widget" name="m" visible="yes" timetolive="1000"
      startposx="0" startposy="0" endposx="100" endposy="50" start_trans_level="0" end_trans_level="255"/>)");
  EXPECT_EQ(move->GetTransparentLevel(), 0) << "loaded at its start opacity";
  Frame(500);
  EXPECT_DOUBLE_EQ(move->GetAnchorLeft(), 50);
  EXPECT_DOUBLE_EQ(move->GetAnchorTop(), 25);
  // Half of 255 is 127.5, and the fraction is cut off.
  EXPECT_EQ(move->GetTransparentLevel(), 127);
  Frame(490);
  EXPECT_FALSE(move->IsDead());
  // 500 + 490 = 990 ms was still within the 1000 ms; this step reaches 1010 and ends the life.
  Frame(20);
  EXPECT_TRUE(move->IsDead());
}

TEST_F(MoveWidgetTest, EqualLevelsLeaveTheOpacityAlone) {
  const WidgetPtr move = Load(R"(<widget type="move_widget" name="m" visible="yes" timetolive="1000"
      endposx="10" start_trans_level="200" end_trans_level="200"/>)");
  // Set after loading, so a widget that still wrote its level of 200 each frame would overwrite
  // the 90.
  move->SetTransparentLevel(90);
  Frame(500);
  EXPECT_EQ(move->GetTransparentLevel(), 90);
  EXPECT_DOUBLE_EQ(move->GetAnchorLeft(), 5);
}

TEST_F(MoveWidgetTest, NoTimeToLiveStaysAtTheStartAndDiesAtOnce) {
  for (const char* type : {"move_widget", "circular_motion_widget"}) {
    const WidgetPtr move = Load(std::string(R"(<widget type=")") + type + R"(" name="m" visible="yes"
        startposx="7" startposy="9" endposx="40" endposy="30" start_trans_level="10" end_trans_level="250"/>)");
    // A frame of 0 ms places the widget at its start without ageing it; the next millisecond is
    // already past its life.
    Frame(0);
    EXPECT_DOUBLE_EQ(move->GetAnchorLeft(), 7) << type;
    EXPECT_DOUBLE_EQ(move->GetAnchorTop(), 9) << type;
    EXPECT_EQ(move->GetTransparentLevel(), 10) << type;
    EXPECT_FALSE(move->IsDead()) << type;
    Frame(1);
    EXPECT_TRUE(move->IsDead()) << type;
  }
}

// The ends round to (30, 53) and (30, 47), about 20.22 from the centre instead of 20, which the
// tolerance of 0.5 on the left allows for. A plain mean of 170 and -170 would be 0 degrees and put
// the widget at about 70, on the right.
TEST_F(MoveWidgetTest, CircularMotionTurnsTheShortWayAcrossTheLeft) {
  // From 170 to -170 degrees about (50, 50), radius 20.
  const auto at = [](double degrees) { return std::lround(50 + 20 * std::cos(degrees * std::numbers::pi / 180)); };
  const auto at_y = [](double degrees) { return std::lround(50 + 20 * std::sin(degrees * std::numbers::pi / 180)); };
  const std::string xml = R"(<widget type="circular_motion_widget" name="c" visible="yes" timetolive="1000"
      centerx="50" centery="50" startposx=")" + std::to_string(at(170)) + R"(" startposy=")" +
                          std::to_string(at_y(170)) + R"(" endposx=")" + std::to_string(at(-170)) +
                          R"(" endposy=")" + std::to_string(at_y(-170)) + R"("/>)";
  const WidgetPtr motion = Load(xml);
  Frame(500);
  EXPECT_NEAR(motion->GetAnchorLeft(), 30, 0.5) << "halfway is 180 degrees, left of the centre";
  EXPECT_NEAR(motion->GetAnchorTop(), 50, 0.01);
}

TEST_F(MoveWidgetTest, PositionTextsThatAreNoNumbersKeepTheDefault) {
  const WidgetPtr move = Load(R"(<widget type="move_widget" name="m" visible="yes" timetolive="100"
      startposx="abc" endposx="10"/>)");
  Frame(100);
  // At the full time only the end position counts, so this does not yet tell which start was used.
  EXPECT_DOUBLE_EQ(move->GetAnchorLeft(), 10);
  move->SetProperty("endposx", Variant(20));
  move->SetProperty("currenttime", Variant(50));
  Frame(0);
  // Halfway from the default start 0 to the new end 20 is 10; with the old end it would be 5.
  EXPECT_DOUBLE_EQ(move->GetAnchorLeft(), 10);
}

}  // namespace
}  // namespace qm::testing
