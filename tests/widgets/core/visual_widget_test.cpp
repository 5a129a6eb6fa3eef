/*
 * Checks which places a widget repaints when it moves, hides, resizes or changes colour, and also
 * its hit test and its image. The repaint tests share one order: a first frame uses up the initial
 * paint, then a property is written, and the next frame's list holds only what that write caused.
 * Rectangles are left, top, right, bottom with the last two exclusive, so a 6 x 5 box at (4, 2) is
 * {4, 2, 10, 7}.
 */
#include "widgets/core/visual_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using VisualWidgetTest = WidgetScreenTest;

// Gives a braced list a type that EXPECT_EQ can compare; the call's parentheses also keep the
// list's commas from splitting the macro's arguments.
std::vector<TRect> Rects(std::initializer_list<TRect> rects) { return rects; }

TEST_F(VisualWidgetTest, MovingRepaintsTheOldAndTheNewPlace) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="b" visible="yes" anchor_left="4" anchor_top="2" width="6" height="5"/>)");
  Frame();
  box->SetProperty("anchor_left", Variant(30));
  Frame();
  EXPECT_EQ(Repainted(), Rects({{4, 2, 10, 7}, {30, 2, 36, 7}}));
  ExpectFullRedrawEqual();
  Frame();
  EXPECT_TRUE(Repainted().empty()) << "an idle frame repaints nothing";
  box->SetProperty("left", Variant(0));
  Frame();
  EXPECT_TRUE(Repainted().empty()) << "left is not writable";
}

TEST_F(VisualWidgetTest, HidingRepaintsTheLastPlaceOnceThenStaysSilent) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="b" visible="yes" anchor_left="4" width="6" height="5"/>)");
  Frame();
  box->SetVisible(false);
  Frame();
  EXPECT_EQ(Repainted(), Rects({{4, 0, 10, 5}}));
  EXPECT_TRUE(box->IsRectInvalidated());
  ExpectFullRedrawEqual();
  // The old place was repainted when the box was hidden, so this move stays silent and showing the
  // box later repaints only the place at 20.
  box->SetProperty("anchor_left", Variant(20));
  Frame();
  EXPECT_TRUE(Repainted().empty());
  EXPECT_FALSE(box->IsRectInvalidated());
  box->SetVisible(true);
  Frame();
  EXPECT_EQ(Repainted(), Rects({{20, 0, 26, 5}}));
  ExpectFullRedrawEqual();
}

TEST_F(VisualWidgetTest, ChangesRepaintInPlaceAndFlagsWaitForAnOwner) {
  const WidgetPtr box = CreateFromXml(R"(<widget type="test_box" name="b" visible="yes" width="3" height="3"/>)");
  ASSERT_TRUE(box);
  box->UpdateFrame(false, false);  // no owner: the first-update flag stays
  screen_->SetRoot(box);
  // Drops whatever setting the root marked, so the repaint below must come from the first-update
  // flag that survived the call without an owner.
  screen_->ClearDirty();
  Frame();
  EXPECT_EQ(Repainted(), Rects({{0, 0, 3, 3}}));
  box->SetProperty("color", Variant("$FF00FF00"));
  Frame();
  EXPECT_EQ(Repainted(), Rects({{0, 0, 3, 3}}));
  EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
  // Called directly, with no frame to draw it, so the result is read from the dirty region. Old
  // and new place are equal here and leave one rectangle.
  box->UpdateFrame(true, true);
  EXPECT_EQ(screen_->Dirty().Rects(), Rects({{0, 0, 3, 3}})) << "forced: the old and the new place";
}

TEST_F(VisualWidgetTest, HitTestIncludesAllFourEdges) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="b" visible="yes" mousestop="yes" anchor_left="10" anchor_top="10" width="5" height="5"/>)");
  struct Case {
    TPoint point;
    bool hit;
  };
  // The right and bottom edges count as hits: 10 + 5 = 15 is inside and 16 is outside, although
  // the drawn pixels end at 14.
  const Case cases[] = {{{10, 10}, true}, {{15, 15}, true}, {{16, 15}, false}, {{9, 12}, false}, {{12, 16}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(box->HitTest(c.point, false), c.hit) << c.point.X << "," << c.point.Y;
    EXPECT_EQ(box->WidgetAtPos(c.point) == box, c.hit) << c.point.X << "," << c.point.Y;
  }
  box->SetVisible(false);
  EXPECT_FALSE(box->HitTest({12, 12}, false));
  EXPECT_TRUE(box->HitTest({12, 12}, true));
  box->SetVisible(true);
  box->SetMouseStop(false);
  EXPECT_FALSE(box->WidgetAtPos({12, 12}));
}

TEST_F(VisualWidgetTest, ImageIsTheBoundsWithTheAnchorAtTheSameOffset) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="b" visible="yes" anchor_left="10.4" anchor_top="3" width="4" height="2" color="$FF102030"/>)");
  const SurfacePtr image = box->GetImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 4);
  EXPECT_EQ(image->GetHeight(), 2);
  // Opposite corners hold the exact colour, so the fraction in 10.4 neither blends an edge nor
  // adds a fifth column.
  EXPECT_EQ(image->GetPixel(0, 0), 0xFF102030u);
  EXPECT_EQ(image->GetPixel(3, 1), 0xFF102030u);
  box->Detach();
  EXPECT_FALSE(box->GetImage()) << "no owner, no engine";
}

TEST_F(VisualWidgetTest, SingleWidgetSizeWritesMoveIt) {
  const WidgetPtr box = Load(R"(<widget type="test_box" name="b" visible="yes" width="4" height="4"/>)");
  Frame();
  box->SetProperty("width", Variant(8));
  Frame();
  // The old 4 x 4 place lies within the new 8 x 4 one, so a single rectangle covers both.
  EXPECT_EQ(Repainted(), Rects({{0, 0, 8, 4}}));
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm::testing
