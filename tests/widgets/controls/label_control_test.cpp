/*
 * Checks which of a label's two pictures is visible as the cursor moves. Each step places the
 * cursor and then runs a frame before looking at the pictures, and the enabled flag is switched to
 * see when the label stops following the mouse.
 */
#include "widgets/controls/label_control.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using LabelControlTest = WidgetScreenTest;

TEST_F(LabelControlTest, TheSelectedPictureShowsUnderTheMouse) {
  const WidgetPtr label = Load(ControlXml("LabelControl", "label", R"(anchor_left="4" anchor_top="4" width="20" height="10")",
                                          BoxXml("image_normal", "$FF0000FF", R"(width="20" height="10")") +
                                              BoxXml("image_selected", "$FFFFFF00", R"(width="20" height="10")")));
  const WidgetPtr normal = Find("image_normal");
  const WidgetPtr selected = Find("image_selected");
  EXPECT_TRUE(normal->IsVisible());
  EXPECT_FALSE(selected->IsVisible());
  // The label starts at (4, 4) and measures 20 x 10, so (24, 14) is its start plus its full size:
  // the hit area includes that far edge.
  engine_->SetCursorPos({24, 14});
  Frame();
  EXPECT_FALSE(normal->IsVisible());
  EXPECT_TRUE(selected->IsVisible()) << "the far corner is still on the label";
  EXPECT_TRUE(normal->IsPaused());
  // Disabled while the selected picture shows, so that moving away has something to freeze.
  label->SetEnabled(false);
  engine_->SetCursorPos({50, 40});
  Frame();
  EXPECT_TRUE(selected->IsVisible()) << "a disabled label keeps its picture";
  label->SetEnabled(true);
  // One frame inside and one outside give the enabled label a complete enter and leave.
  engine_->SetCursorPos({10, 10});
  Frame();
  engine_->SetCursorPos({50, 40});
  Frame();
  EXPECT_TRUE(normal->IsVisible()) << "enabled again, it follows the mouse";
}

TEST_F(LabelControlTest, WithoutASelectedPictureTheNormalOneStays) {
  Load(ControlXml("LabelControl", "label", R"(width="20" height="10")",
                  BoxXml("image_normal", "$FF0000FF", R"(width="20" height="10")")));
  engine_->SetCursorPos({5, 5});
  Frame();
  EXPECT_TRUE(Find("image_normal")->IsVisible());
}

}  // namespace
}  // namespace qm::testing
