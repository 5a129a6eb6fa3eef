/*
 * Checks that a radio group keeps at most one of its check boxes checked and reports selections in
 * its own name. The fixture builds a group of three boxes, checks some of them and makes the group
 * the screen's root. Tests then click or set the index, and compare the boxes' states with the
 * group's index and the recorded events.
 */
#include "widgets/controls/radio_group_control.h"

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

class RadioGroupControlTest : public WidgetScreenTest {
 protected:
  // Three 10 x 10 check boxes side by side; data check the ones in Checked.
  WidgetPtr Group(const std::vector<int>& checked) {
    std::string boxes;
    // The boxes start at x = 0, 12 and 24, leaving gaps of 2 pixels. Click() and Checked() rely on
    // this spacing, on the count of three and on the names.
    for (int i = 0; i < 3; ++i) {
      boxes += ControlXml("CheckBoxControl", "box" + std::to_string(i),
                          "anchor_left=\"" + std::to_string(i * 12) + R"(" width="10" height="10")",
                          BoxXml("image_uncheck_normal", "$FF800000", R"(width="10" height="10")") +
                              BoxXml("image_check_normal", "$FF00FF00", R"(width="10" height="10")"));
    }
    const WidgetPtr group = CreateFromXml(ControlXml("RadioGroupControl", "choice", R"(width="40" height="10")", boxes));
    // The boxes are checked before the group becomes the screen's root, which lets a test start
    // from data with two boxes checked.
    for (const int i : checked) group->FindWidget("box" + std::to_string(i))->SetProperty("CheckBoxState", true);
    screen_->SetRoot(group);
    return group;
  }

  // One character per box in order, so "-x-" means that only box1 is checked.
  std::string Checked() {
    std::string checked;
    for (int i = 0; i < 3; ++i) checked += Find("box" + std::to_string(i))->GetProperty("CheckBoxState").AsBool() ? "x" : "-";
    return checked;
  }
  void Click(int box) {
    // Aims at the middle of the box: box 2 gives 2 * 12 + 5 = 29, within its 24 to 33.
    Mouse(WM_LBUTTONDOWN, box * 12 + 5, 5);
    Mouse(WM_LBUTTONUP, box * 12 + 5, 5);
  }
};

TEST_F(RadioGroupControlTest, KeepsTheFirstCheckedBoxOfItsData) {
  const WidgetPtr group = Group({1, 2});
  EXPECT_EQ(Checked(), "-x-");
  EXPECT_EQ(group->GetProperty("RadioGroupItemIndex").AsInt(), 1);
  // Setting an index without a box clears the current choice and does not leave it as it was.
  group->SetProperty("RadioGroupItemIndex", 7);
  EXPECT_EQ(Checked(), "---") << "an index out of range checks nothing";
  EXPECT_EQ(Group({})->GetProperty("RadioGroupItemIndex").AsInt(), -1);
}

TEST_F(RadioGroupControlTest, AClickChecksThatBoxAloneAndTheGroupReports) {
  Group({0});
  Click(2);
  EXPECT_EQ(Checked(), "--x");
  // The second click changes nothing but is reported all the same, which makes two events. Both
  // carry the group's name, and none comes from a box.
  Click(2);
  EXPECT_EQ(Checked(), "--x") << "clicking the checked box keeps it checked";
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>(2, {"choice", evRadioGroupSelect})));
}

TEST_F(RadioGroupControlTest, OtherEventsOfItsChildrenPassOnUnchanged) {
  const WidgetPtr group = Group({});
  // The children's owner is the handler their events go through, so the test can send it an event
  // directly, without any mouse input.
  const auto handler = std::dynamic_pointer_cast<IEventHandler>(group->GetChildren()->GetWidgetByIndex(0)->GetOwner());
  ASSERT_TRUE(handler);
  // A click event is no selection, so it must reach the screen with box1 still as its sender and
  // not renamed to the group.
  handler->OnEvent(Find("box1"), evClick, nullptr);
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>{{"box1", evClick}}));
  EXPECT_EQ(handler->GetEngine(), engine_.get());
}

}  // namespace
}  // namespace qm::testing
