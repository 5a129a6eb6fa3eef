/*
 * Plays the error mark's scenario frame by frame and checks where its "error" widget stands and
 * when the mark disappears. LoadMark builds a parent that records finish messages, with the mark
 * inside and an optional function as its path. Tests then pass time with Frame and compare
 * positions against the start, end and duration written in the mark's extraparams.
 */
#include "puzzle/staging/error_scenario.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/abstract_object.h"
#include "tests/puzzle/board_test_support.h"

namespace qm {
namespace {

// Declares parameters without giving them values; the points and the time expected in the flight
// come from the mark's extraparams.
constexpr char kPath[] = R"(<function type="path_segment" name="flight"><paramspace><paramdefs>
    <paramdef name="x" col="0" row="0" static="yes"/><paramdef name="y" col="0" row="1" static="yes"/>
    <paramdef name="step" col="1" row="0" static="yes"/>
    <paramdef name="x1" col="2" row="0" static="yes"/><paramdef name="y1" col="2" row="1" static="yes"/>
    <paramdef name="x2" col="2" row="2" static="yes"/><paramdef name="y2" col="2" row="3" static="yes"/>
    <paramdef name="TotalTime" col="2" row="4" static="yes"/>
  </paramdefs></paramspace></function>)";

class ErrorScenarioTest : public testing::BoardScreenTest {
 protected:
  // Function is pasted in as a child element of the mark, and "" leaves it without one. A mark
  // that isn't found fails the test and returns null, so callers assert on the result before using
  // it.
  std::shared_ptr<TScenarioNonogramError> LoadMark(const std::string& function) {
    Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
        <widget type="test_finish_recorder" name="control" visible="yes"><widgets>
          <widget type="scenario_nonogram_error" name="scenario_nonogram_error" visible="yes"
                  extraparams="\duration=100\init_x=10\init_y=20\end_x=110\end_y=70">)" + function + R"(
            <widgets><widget type="test_box" name="error" width="2" height="2"/></widgets>
          </widget></widgets></widget></widgets></widget>)");
    const auto mark = FindAs<TScenarioNonogramError>("control/scenario_nonogram_error");
    EXPECT_TRUE(mark);
    if (!mark) return nullptr;
    // Set after loading, because the value is the parent widget object itself and not a text.
    mark->SetProperty("control_game", Variant(Find("control")));
    return mark;
  }
  // Looks the widget up anew on each call, so it no longer finds it once the mark has been
  // removed.
  WidgetPtr Error() { return Find("control/scenario_nonogram_error/error"); }
};

// The flight goes from 10,20 to 110,70 in 100. At 50 the mark is half way: 10 + 100/2 = 60 and 20
// + 50/2 = 45. At 99 it is still there; at 100 it reaches the end and is removed in the same
// frame.
TEST_F(ErrorScenarioTest, TheMarkFliesAlongItsPathAndDiesWithoutAFinishMessage) {
  const auto mark = LoadMark(kPath);
  ASSERT_TRUE(mark && mark->GetPath());
  EXPECT_EQ(mark->GetPath()->GetName(), "flight");
  // This pointer keeps the widget alive after the mark is removed, so its last position can still
  // be read.
  const WidgetPtr error = Error();
  ASSERT_TRUE(error);
  // A frame of no time puts the widget at its start.
  Frame(0);
  EXPECT_TRUE(error->IsVisible());
  EXPECT_EQ(error->GetAnchorLeft(), 10);
  EXPECT_EQ(error->GetAnchorTop(), 20);
  Frame(50);
  EXPECT_EQ(error->GetAnchorLeft(), 60);
  EXPECT_EQ(error->GetAnchorTop(), 45);
  Frame(49);
  EXPECT_TRUE(Find("control/scenario_nonogram_error"));
  Frame(1);
  EXPECT_EQ(error->GetAnchorLeft(), 110) << "the last step lands on the counter";
  EXPECT_EQ(error->GetAnchorTop(), 70);
  EXPECT_FALSE(Find("control/scenario_nonogram_error")) << "dead and removed when its time is up";
  EXPECT_TRUE(FindAs<testing::TFinishRecorder>("control")->finished.empty());
}

// The duration holds without a path too: after 0 + 99 the mark still stands at 10,20, and one more
// brings it to 100 and removes it.
TEST_F(ErrorScenarioTest, WithoutAPathTheMarkStaysAtItsStartForItsDuration) {
  const auto mark = LoadMark({});
  ASSERT_TRUE(mark);
  EXPECT_FALSE(mark->GetPath());
  Frame(0);
  Frame(99);
  ASSERT_TRUE(Error());
  EXPECT_TRUE(Error()->IsVisible());
  EXPECT_EQ(Error()->GetAnchorLeft(), 10);
  EXPECT_EQ(Error()->GetAnchorTop(), 20);
  Frame(1);
  EXPECT_FALSE(Find("control/scenario_nonogram_error"));
}

// The function has a type other than a path's. GetPath stays null, but the mark itself must still
// load.
TEST_F(ErrorScenarioTest, AFunctionThatIsNoPathIsNotKept) {
  const auto mark = LoadMark(R"(<function type="scenario_end_level" name="x"/>)");
  ASSERT_TRUE(mark);
  EXPECT_FALSE(mark->GetPath());
}

}  // namespace
}  // namespace qm
