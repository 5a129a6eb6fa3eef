/*
 * Covers widgets that wrap a single inner widget: the replicator, which draws it as a grid, and a
 * behaviour, which draws it in place. The tests load a tree, run frames and look at sizes, clocks,
 * pixels and the repainted rectangles. An inner widget is one object however many copies are
 * drawn, so it has one clock, and a path step below a decorator leads to it whatever the name.
 */
#include "widgets/core/decorate_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using DecorateWidgetTest = WidgetScreenTest;

// The cell measures 10 x 20, since eye lies inside face. Its anchor of 50 is there to show that
// the replicator leaves it out of the layout.
constexpr char kReplicator[] = R"(<widget type="group_widget" name="root" visible="yes"><widgets>
    <widget type="replicator_widget" name="rep" visible="yes" anchor_left="4" anchor_top="3" cols="3" rows="2">
      <widgets><widget type="group_widget" name="cell" visible="yes" anchor_left="50" anchor_top="50"><widgets>
        <widget type="test_box" name="face" visible="yes" width="10" height="20" color="$FFD08030"/>
        <widget type="test_box" name="eye" visible="yes" anchor_left="2" anchor_top="3" width="5" height="6"
            color="$FF302010"/></widgets></widget></widgets></widget>
    <widget type="replicator_widget" name="empty" visible="yes" cols="4"/>
    </widgets></widget>)";

TEST_F(DecorateWidgetTest, ReplicatorDrawsAGridOfCopiesWithoutTheInnerAnchor) {
  Load(kReplicator);
  const WidgetPtr replicator = Find("rep");
  // Three columns of 10 and two rows of 20. A replicator without an inner widget has no size,
  // whatever its column count.
  EXPECT_EQ(replicator->GetWidth(), 30);
  EXPECT_EQ(replicator->GetHeight(), 40);
  EXPECT_EQ(Find("empty")->GetWidth(), 0);
  Frame();
  ExpectPicture("replicator/three_by_two");
  // One draw for each of the 3 x 2 copies of the same object.
  EXPECT_EQ(FindAs<TTestBox>("rep/cell/eye")->draws, 6);
}

TEST_F(DecorateWidgetTest, ReplicatorRepaintsOnlyWhenItIsItselfMovedOrChanged) {
  Load(kReplicator);
  Frame();
  const WidgetPtr replicator = Find("rep");
  // The new count can be read at once, but it marks nothing for repainting; the next frame stays
  // empty until Invalidate is called.
  replicator->SetProperty("cols", Variant(2));
  EXPECT_EQ(replicator->GetProperty("cols").AsInt(), 2);
  Frame();
  EXPECT_TRUE(Repainted().empty());
  replicator->Invalidate();
  Frame();
  // From the anchor (4, 3), two columns of 10 and two rows of 20 reach to (24, 43).
  EXPECT_EQ(Repainted(), std::vector<TRect>({{4, 3, 24, 43}})) << "changed in place: two columns now";
  // Two billion columns of 10 pixels do not fit a 32-bit int, so size and drawing must cope with
  // huge counts. The anchor write is what makes the replicator repaint.
  replicator->SetProperty("rows", Variant(2000000000));
  replicator->SetProperty("cols", Variant(2000000000));
  replicator->SetProperty("anchor_left", Variant(-5));
  Frame();
  ExpectFullRedrawEqual();
}

TEST_F(DecorateWidgetTest, AnyNameOnADecoratorFindsItsInnerWidget) {
  Load(kReplicator);
  const WidgetPtr cell = Find("rep/cell");
  ASSERT_TRUE(cell);
  EXPECT_EQ(Find("rep/anything"), cell);
  // The way up is exact: the owner of the inner widget is the decorator itself.
  EXPECT_EQ(cell->FindWidget(".."), Find("rep"));
  EXPECT_FALSE(Find("empty/anything"));
  EXPECT_EQ(Find("rep")->GetProperty("widget").AsInterface<IWidget>(), cell);
}

TEST_F(DecorateWidgetTest, WritingTheWidgetPropertySwapsTheInnerWidget) {
  Load(kReplicator);
  const WidgetPtr old_cell = Find("rep/cell");
  const WidgetPtr fresh = CreateFromXml(R"(<widget type="test_box" name="fresh" visible="yes" width="2" height="2"/>)");
  // The old inner widget loses its owner and the new one gets the replicator, so the two never
  // share the place.
  Find("rep")->SetProperty("widget", Variant(fresh));
  EXPECT_FALSE(old_cell->GetOwner());
  EXPECT_EQ(fresh->GetOwner(), std::dynamic_pointer_cast<IWidgetOwner>(Find("rep")));
  EXPECT_EQ(Find("rep")->GetWidth(), 6) << "three columns of two";
  // Writing something that is no widget empties the place and releases the inner widget.
  Find("rep")->SetProperty("widget", Variant(5));
  EXPECT_FALSE(Find("rep/x")) << "a value that is no widget leaves none";
  EXPECT_FALSE(fresh->GetOwner());
}

TEST_F(DecorateWidgetTest, DecoratorTicksItsInnerWidgetUnlessItIsPaused) {
  Load(kReplicator);
  const WidgetPtr cell = Find("rep/cell");
  Frame(10);
  EXPECT_EQ(cell->GetProperty("currenttime").AsInt(), 10);
  // Pausing the inner widget stops its clock while the replicator goes on.
  cell->Pause();
  Frame(10);
  EXPECT_EQ(cell->GetProperty("currenttime").AsInt(), 10);
  // Resume on the decorator reaches the inner widget too, so its clock runs on from 10 to 20.
  Find("rep")->Resume();
  Frame(10);
  EXPECT_EQ(cell->GetProperty("currenttime").AsInt(), 20);
}

// The tree nests a replicator in a replicator and adds a group, shut, that has no visible
// attribute and is therefore hidden.
TEST_F(DecorateWidgetTest, ClocksBelowAReplicatorRunEveryFrameAndHiddenGroupsStillWait) {
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
      <widget type="replicator_widget" name="rep" visible="yes" cols="2"><widgets>
        <widget type="group_widget" name="cell" visible="yes"><widgets>
          <widget type="test_box" name="face" visible="yes" width="4" height="4"/>
          <widget type="replicator_widget" name="inner_rep" visible="yes"><widgets>
            <widget type="group_widget" name="deep" visible="yes"><widgets>
              <widget type="test_box" name="dot" visible="yes" width="2" height="2"/></widgets></widget></widgets></widget>
          <widget type="group_widget" name="shut"><widgets>
            <widget type="test_box" name="nap" visible="yes" width="2" height="2"/></widgets></widget>
        </widgets></widget></widgets></widget></widgets></widget>)");
  // Three frames of 10 ms make 30 on a running clock; 10 means a single tick.
  Frames(3, 10);
  const auto clock = [this](std::string_view path) { return Find(path)->GetProperty("currenttime").AsInt(); };
  EXPECT_EQ(clock("rep/cell"), 30);
  EXPECT_EQ(clock("rep/cell/face"), 30);
  EXPECT_EQ(clock("rep/cell/inner_rep/deep/dot"), 30) << "a replicator inside a replicator";
  EXPECT_EQ(clock("rep/cell/shut"), 30);
  EXPECT_EQ(clock("rep/cell/shut/nap"), 10) << "children of a hidden group tick once, then wait";
}

TEST_F(DecorateWidgetTest, BehaviourDrawsItsInnerWidgetAtItsAnchorAndRepaintsWithIt) {
  Load(R"(<widget type="group_widget" name="root" visible="yes" mousestop="yes"><widgets>
      <widget type="test_behaviour" name="effect" visible="yes" mousestop="yes" anchor_left="10" anchor_top="5"><widgets>
        <widget type="test_box" name="box" visible="yes" mousestop="yes" anchor_left="3" anchor_top="2" width="6" height="4"
            color="$FF80FF80"/></widgets></widget></widgets></widget>)");
  const WidgetPtr effect = Find("effect");
  // The two anchors add up: 10 + 3 across and 5 + 2 down. The bounds then take the inner size, 13
  // + 6 = 19 and 7 + 4 = 11.
  EXPECT_EQ(effect->GetLeft(), 13);
  EXPECT_EQ(effect->GetTop(), 7);
  EXPECT_EQ(effect->GetBoundsRect(), (TRect{13, 7, 19, 11}));
  Frame();
  EXPECT_EQ(Pixel(13, 7), 0xFF80FF80u);
  EXPECT_EQ(Pixel(12, 7), kScreenBackground);
  EXPECT_EQ(screen_->WidgetAtPos({14, 8}), Find("effect/box")) << "the inner widget's answer wins";
  // Moves only the inner widget, yet the old and the new place must both be repainted. It now
  // starts at 10 + 20 = 30, where the pixel below is read.
  Find("effect/box")->SetProperty("anchor_left", Variant(20));
  Frame();
  ExpectFullRedrawEqual();
  Find("effect/box")->SetProperty("color", Variant("$FF0000FF"));
  Frame();
  EXPECT_EQ(Pixel(30, 7), 0xFF0000FFu);
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm::testing
