/*
 * Checks the check box through a loaded widget screen. Each test builds the box as XML with some
 * or all of its six pictures as children, then drives it by property writes, cursor position and
 * mouse messages. Results are read back from the visible pictures, the CheckBoxState property, the
 * screen's recorded events and its mouse capture. Pictures are looked at after a Frame(), so state
 * and cursor are set before it.
 */
#include "widgets/controls/check_box_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/control_events.h"

namespace qm::testing {
namespace {

using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;
using platform::WM_MOUSEMOVE;
using platform::WM_RBUTTONDOWN;
using platform::WM_RBUTTONUP;

using CheckBoxControlTest = WidgetScreenTest;

// The order matters twice: CheckBox pairs each name with the colour at the same index, and Shown
// lists visible pictures in this order.
constexpr const char* kAllPictures[] = {"image_check_normal",   "image_check_selected",   "image_check_disabled",
                                        "image_uncheck_normal", "image_uncheck_selected", "image_uncheck_disabled"};

// A 10 x 10 check box at (Left, 4) with the named pictures, each a box of its own colour.
std::string CheckBox(const std::string& name, int left, const std::vector<std::string>& pictures,
                     const char* attributes = "") {
  const char* colors[] = {"$FF00C000", "$FF80FF80", "$FF406040", "$FFC00000", "$FFFF8080", "$FF604040"};
  std::string children;
  // Walking the fixed table on the outside ties colour and child order to the table, however the
  // caller orders its list. A name that is not in the table adds no child.
  for (int i = 0; i < 6; ++i) {
    for (const std::string& picture : pictures) {
      if (picture == kAllPictures[i]) children += BoxXml(picture, colors[i], R"(width="10" height="10")");
    }
  }
  return ControlXml("CheckBoxControl", name,
                    "anchor_left=\"" + std::to_string(left) + R"(" anchor_top="4" width="10" height="10" )" + attributes,
                    children);
}

// Joins the names of the visible pictures, each with a trailing space, so a case that expects one
// name also fails if a second picture is showing. Pictures the box was built without are skipped.
std::string Shown(const WidgetPtr& box) {
  std::string shown;
  for (const char* name : kAllPictures) {
    if (const WidgetPtr child = box->FindWidget(name); child && child->IsVisible()) shown += std::string(name) + " ";
  }
  return shown;
}

TEST_F(CheckBoxControlTest, ShowsThePictureOfItsStateOrItsFallback) {
  struct Case {
    const char* what;
    std::vector<std::string> pictures;
    bool enabled;
    bool checked;
    bool hover;
    const char* shown;
  };
  const std::vector<std::string> all(std::begin(kAllPictures), std::end(kAllPictures));
  const std::vector<std::string> normals = {"image_check_normal", "image_uncheck_normal"};
  const std::vector<Case> cases = {
      {"unchecked", all, true, false, false, "image_uncheck_normal "},
      {"unchecked under the mouse", all, true, false, true, "image_uncheck_selected "},
      {"checked", all, true, true, false, "image_check_normal "},
      {"checked under the mouse", all, true, true, true, "image_check_selected "},
      {"disabled unchecked", all, false, false, true, "image_uncheck_disabled "},
      {"disabled checked", all, false, true, false, "image_check_disabled "},
      {"hover falls back to normal", normals, true, true, true, "image_check_normal "},
      {"disabled checked falls back to normal", normals, false, true, false, "image_check_normal "},
      {"disabled unchecked falls back to normal", normals, false, false, false, "image_uncheck_normal "},
  };
  for (const Case& c : cases) {
    // The box covers x 0 to 10 and y 4 to 14, so (5, 8) is over it and (60, 40) is well outside.
    engine_->SetCursorPos(c.hover ? TPoint{5, 8} : TPoint{60, 40});
    const WidgetPtr box = Load(CheckBox("cb", 0, c.pictures, c.enabled ? "" : R"(enabled="no")"));
    box->SetProperty("CheckBoxState", c.checked);
    Frame();
    EXPECT_EQ(Shown(box), c.shown) << c.what;
  }
}

TEST_F(CheckBoxControlTest, PicturesOfEachStateAndFallback) {
  SetScreenSize(64, 18);
  const std::vector<std::string> all(std::begin(kAllPictures), std::end(kAllPictures));
  const std::vector<std::string> normals = {"image_check_normal", "image_uncheck_normal"};
  Load(RootXml(CheckBox("unchecked", 2, all) + CheckBox("checked", 14, all, R"(z="1")") +
               CheckBox("disabled", 26, all, R"(enabled="no")") +
               CheckBox("fallback", 38, normals, R"(enabled="no")") + CheckBox("hovered", 50, all)));
  for (const char* name : {"checked", "disabled", "fallback"}) Find(name)->SetProperty("CheckBoxState", true);
  // The hovered box starts at x 50 and y 4 and is 10 x 10, so this is its centre; the other boxes
  // end at x 48 or before.
  engine_->SetCursorPos({55, 9});
  Frame();
  ExpectPicture("check_box/states_and_fallbacks");
  ExpectFullRedrawEqual();
}

TEST_F(CheckBoxControlTest, AClickTogglesAndReportsButWritesDoNot) {
  const std::vector<std::string> all(std::begin(kAllPictures), std::end(kAllPictures));
  const WidgetPtr box = Load(CheckBox("cb", 0, all));
  // The two writes end at unchecked again, so the click below has to turn the state to true, and
  // neither write may leave an event.
  box->SetProperty("CheckBoxState", true);
  box->SetProperty("CheckBoxState", false);
  EXPECT_TRUE(screen_->events.empty());
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 5, 8));
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 5, 8));
  EXPECT_TRUE(box->GetProperty("CheckBoxState").AsBool());
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>{{"cb", evCheckBoxToggled}}));
  EXPECT_EQ(screen_->GetCapture(), nullptr);

  // Released elsewhere: nothing changes, the capture still goes.
  Mouse(WM_LBUTTONDOWN, 5, 8);
  // The box ends at x 10 and y 14, so the release is outside it. The state is still true from the
  // first click, and a wrong toggle would show as false.
  Mouse(WM_MOUSEMOVE, 40, 30);
  EXPECT_TRUE(Mouse(WM_LBUTTONUP, 40, 30));
  EXPECT_TRUE(box->GetProperty("CheckBoxState").AsBool());
  EXPECT_EQ(screen_->GetCapture(), nullptr);

  EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, 5, 8));
  EXPECT_FALSE(Mouse(WM_RBUTTONUP, 5, 8));
  box->SetEnabled(false);
  EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 5, 8));
  Mouse(WM_LBUTTONUP, 5, 8);
  EXPECT_TRUE(box->GetProperty("CheckBoxState").AsBool());
  // Still the single event of the first click: the release elsewhere, the right button and the
  // disabled box added none.
  EXPECT_EQ(screen_->events.size(), 1u);
}

}  // namespace
}  // namespace qm::testing
