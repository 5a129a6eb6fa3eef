/*
 * Pins down what the base control gives to the controls derived from it: hit testing by rectangle
 * or mask, its own bounds, focus on a left press, routing of mouse messages and the Tab walk
 * through child controls. Trees are built as XML by Control and Window, loaded, and then driven
 * either through the screen with Mouse and Key or by calling the control directly.
 * TRecordingControl stands in where a test has to see which mouse operation was called. Focus has
 * two levels that the tests compare: the screen's focused widget and that control's own focused
 * child.
 */
#include "widgets/controls/control_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/abstract_object.h"
#include "platform/messages.h"
#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using platform::WM_KEYDOWN;
using platform::WM_KEYUP;
using platform::WM_LBUTTONDBLCLK;
using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;
using platform::WM_MBUTTONDBLCLK;
using platform::WM_MBUTTONDOWN;
using platform::WM_MBUTTONUP;
using platform::WM_MOUSEMOVE;
using platform::WM_MOUSEWHEEL;
using platform::WM_RBUTTONDBLCLK;
using platform::WM_RBUTTONDOWN;
using platform::WM_RBUTTONUP;

// A control that writes down every mouse operation it gets: "down 1 (4,5)".
class TRecordingControl : public TControlWidget {
 public:
  // Calls in order of arrival. Nothing here empties the list, so a test clears it before each
  // message it wants to look at alone.
  std::vector<std::string> calls;

 protected:
  // A move has no button; -1 tells Note to leave the number out.
  bool MouseMove(const TPoint& p, std::uintptr_t keys) override { return Note("move", -1, p, keys); }
  bool MouseDown(const TPoint& p, std::uintptr_t keys, int button) override {
    // The base operation still runs, but its result is dropped: the base reports a press as not
    // handled, while this control reports it as handled.
    TControlWidget::MouseDown(p, keys, button);
    return Note("down", button, p, keys);
  }
  bool MouseUp(const TPoint& p, std::uintptr_t keys, int button) override { return Note("up", button, p, keys); }
  bool MouseDoubleClick(const TPoint& p, std::uintptr_t keys, int button) override {
    return Note("double", button, p, keys);
  }

 private:
  // Writes one call as text and returns true, so the sender sees the message as handled. Button 1
  // at (10,11) with keys 7 gives "down 1 (10,11) keys 7"; a negative button gives "move (10,11)
  // keys 7".
  bool Note(const char* what, int button, const TPoint& p, std::uintptr_t keys) {
    std::string call = what;
    if (button >= 0) call += " " + std::to_string(button);
    call += " (" + std::to_string(p.X) + "," + std::to_string(p.Y) + ") keys " + std::to_string(keys);
    calls.push_back(call);
    return true;
  }
};

class ControlWidgetTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    // SetUp runs before every test, but a function-local static is initialised once per process,
    // so the class is registered a single time. It has to be registered before a test loads XML
    // that names "test_recording_control".
    static const bool registered = [] {
      RegisterObjectClass<TRecordingControl>("test_recording_control");
      return true;
    }();
    (void)registered;
  }
};

// Visible unless the attributes say otherwise.
std::string Control(const char* name, const char* attributes, const std::string& children = "") {
  const std::string more = attributes;
  // An XML element may carry an attribute only once, so the default is left out when the caller
  // gives its own "visible=". No "enabled" is ever added here: a test that needs an enabled
  // control must say so.
  const char* visible = more.find("visible=") == std::string::npos ? R"(visible="yes" )" : "";
  return std::string(R"(<widget type="Control" name=")") + name + R"(" mousestop="yes" )" + visible + more +
         "><widgets>" + children + "</widgets></widget>";
}

// Wraps the controls in a group named "root". Tests find the controls by their path below it, as
// in "c" or "form/c1".
std::string Window(const std::string& children, const char* attributes = "") {
  return std::string(R"(<widget type="group_widget" name="root" visible="yes" mousestop="yes" )") + attributes +
         "><widgets>" + children + "</widgets></widget>";
}

TEST_F(ControlWidgetTest, TheRectangleAndTheMaskDecideWhereTheControlIsHit) {
  // The rectangle runs from (10, 10) to (30, 20), and the right and bottom edges count as inside:
  // x 30 hits and x 31 misses.
  const char* placed = R"(anchor_left="10" anchor_top="10" width="20" height="10")";
  // The mask lies at the control's top-left corner and covers (10, 10) to (16, 14), edges
  // included. It is hidden on purpose, since a mask shapes the hit area without being shown.
  const std::string mask = R"(<widget type="test_box" name="shape" visible="no" width="6" height="4"/>)";
  struct Case {
    const char* what;
    std::string extra;
    TPoint point;
    bool hit;
  };
  // The last three cases cover masks that cannot be used: nothing found, the control itself, and a
  // path that leads back to it. Each falls back to the plain rectangle, and the self-references
  // must not send the hit test round in circles.
  const Case cases[] = {
      {"the top-left corner", "", {10, 10}, true},
      {"the right edge", "", {30, 15}, true},
      {"the bottom edge", "", {20, 20}, true},
      {"the bottom-right corner", "", {30, 20}, true},
      {"just right of the rectangle", "", {31, 15}, false},
      {"just above it", "", {20, 9}, false},
      {"inside a hidden mask", R"( maskwidget="shape")", {14, 12}, true},
      {"on the mask's own edge", R"( maskwidget="shape")", {16, 14}, true},
      {"in the rectangle, outside the mask", R"( maskwidget="shape")", {20, 15}, false},
      {"a mask path that finds nothing leaves the rectangle", R"( maskwidget="nothing")", {20, 15}, true},
      {"a mask that is the control itself leaves the rectangle", R"( maskwidget=".")", {20, 15}, true},
      {"a mask that leads back through the window leaves the rectangle", R"( maskwidget="window:/c")", {31, 15}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Window(Control("c", (std::string(placed) + c.extra).c_str(), mask)));
    const WidgetPtr control = Find("c");
    EXPECT_EQ(control->HitTest(c.point, false), c.hit);
    // On a miss the lookup may return another widget, such as the root, so only equality with the
    // control is compared.
    EXPECT_EQ(screen_->WidgetAtPos(c.point) == control, c.hit);
    // The second argument of HitTest decides whether visibility counts: with false a hidden
    // control is never hit, with true the answer is the same as when it was visible.
    control->SetVisible(false);
    EXPECT_FALSE(control->HitTest(c.point, false));
    EXPECT_EQ(control->HitTest(c.point, true), c.hit);
  }
}

TEST_F(ControlWidgetTest, TheControlsRectangleIsItsOwnNotItsChildren) {
  Load(Window(Control("c", R"(anchor_left="10.5" anchor_top="4" width="20" height="10")",
                      R"(<widget type="test_box" name="far" visible="yes" anchor_left="100" width="5" height="5"/>)")));
  const WidgetPtr control = Find("c");
  // The left edge 10.5 becomes 10, and the right edge is 10 + 20 = 30. The child at 100 does not
  // stretch the rectangle.
  EXPECT_EQ(control->GetBoundsRect(), (TRect{10, 4, 30, 14}));
  EXPECT_EQ(control->GetProperty("width").AsInt(), 20);
  control->SetProperty("width", Variant(50));
  EXPECT_EQ(control->GetWidth(), 20) << "width is read only";
  // The text "true" is accepted for a flag as well as a real boolean.
  control->SetProperty("enabled", Variant("true"));
  control->SetProperty("tabstop", Variant(true));
  EXPECT_TRUE(control->IsEnabled());
  EXPECT_TRUE(control->IsTabStop());
}

TEST_F(ControlWidgetTest, ALeftPressFocusesATabStopEvenWhenDisabled) {
  struct Case {
    const char* what;
    const char* attributes;
    std::uint32_t message;
    bool focused;
  };
  const Case cases[] = {
      {"left press on a disabled tab stop", R"(tabstop="yes")", WM_LBUTTONDOWN, true},
      {"left press on an enabled tab stop", R"(tabstop="yes" enabled="yes")", WM_LBUTTONDOWN, true},
      {"right press on a tab stop", R"(tabstop="yes" enabled="yes")", WM_RBUTTONDOWN, false},
      {"middle press on a tab stop", R"(tabstop="yes" enabled="yes")", WM_MBUTTONDOWN, false},
      {"left press on a control that is no tab stop", R"(enabled="yes")", WM_LBUTTONDOWN, false},
      {"left double click", R"(tabstop="yes" enabled="yes")", WM_LBUTTONDBLCLK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Window(Control("c", (std::string(R"(width="20" height="20" )") + c.attributes).c_str())));
    const auto control = FindAs<TControlWidget>("c");
    // Taking the focus and handling the message are separate: the press is reported as not handled
    // even in the cases where the focus moves.
    EXPECT_FALSE(Mouse(c.message, 5, 5)) << "the base handles no press";
    EXPECT_EQ(screen_->GetFocus() == control, c.focused);
    EXPECT_EQ(control->IsFocused(), c.focused);
  }
}

TEST_F(ControlWidgetTest, EachMouseMessageReachesItsOperationWithItsButton) {
  Load(Window(R"(<widget type="test_recording_control" name="r" visible="yes" mousestop="yes" anchor_left="4" anchor_top="2" width="30" height="30"/>)",
              R"(anchor_left="5" anchor_top="5")"));
  const auto control = FindAs<TRecordingControl>("r");
  // In the expected text, button 0 is left, 1 is right and 2 is middle.
  struct Case {
    std::uint32_t message;
    const char* call;
  };
  // The points reach the control in its owner's space: the window's root sits at (5, 5).
  const Case cases[] = {
      {WM_MOUSEMOVE, "move (10,11) keys 7"},       {WM_LBUTTONDOWN, "down 0 (10,11) keys 7"},
      {WM_LBUTTONUP, "up 0 (10,11) keys 7"},       {WM_LBUTTONDBLCLK, "double 0 (10,11) keys 7"},
      {WM_RBUTTONDOWN, "down 1 (10,11) keys 7"},   {WM_RBUTTONUP, "up 1 (10,11) keys 7"},
      {WM_RBUTTONDBLCLK, "double 1 (10,11) keys 7"}, {WM_MBUTTONDOWN, "down 2 (10,11) keys 7"},
      {WM_MBUTTONUP, "up 2 (10,11) keys 7"},       {WM_MBUTTONDBLCLK, "double 2 (10,11) keys 7"},
  };
  for (const Case& c : cases) {
    control->calls.clear();
    // Only the root's offset is taken off: (15, 16) less (5, 5) is (10, 11). Taking off the
    // control's own (4, 2) as well would give (6, 9).
    EXPECT_TRUE(Mouse(c.message, 15, 16, 7)) << c.call;
    EXPECT_EQ(control->calls, std::vector<std::string>{c.call});
  }
  control->calls.clear();
  EXPECT_FALSE(control->MouseMessage(WM_MOUSEWHEEL, {15, 16}, 0)) << "other messages are not handled";
  EXPECT_TRUE(control->calls.empty());
}

TEST_F(ControlWidgetTest, TabWalksTheVisibleTabStopChildrenThenLeavesTheControl) {
  // Child indexes are 0 to 3. Only c1 and c4 can take the focus, so each step also proves that c2
  // and c3 are passed over.
  const std::string fields = Control("c1", R"(tabstop="yes" width="4" height="4")") +
                             Control("c2", R"(width="4" height="4")") +
                             Control("c3", R"(tabstop="yes" visible="no" width="4" height="4")") +
                             Control("c4", R"(tabstop="yes" width="4" height="4")");
  Load(Window(Control("form", R"(tabstop="yes" width="40" height="20")", fields) +
              Control("other", R"(tabstop="yes" anchor_top="30" width="10" height="10")")));
  const auto form = FindAs<TControlWidget>("form");
  // Describes both focus levels in one string: the screen's focused widget, plus "/child" when
  // that is the form and it has a focused child.
  const auto focus = [&]() {
    const WidgetPtr window_focus = screen_->GetFocus();
    std::string text = window_focus ? window_focus->GetName() : "none";
    if (window_focus == form && form->GetFocusedChild()) text += "/" + form->GetFocusedChild()->GetName();
    return text;
  };
  const auto child_focused = [&](const char* path) { return FindAs<TControlWidget>(path)->IsFocused(); };

  // Key 9 is Tab. The key down only gives the first focus and is reported as not handled; the walk
  // itself happens on key up.
  EXPECT_FALSE(Key(WM_KEYDOWN, 9));
  EXPECT_EQ(focus(), "form/c1") << "the window focuses its first tab stop, the control its first tab-stop child";
  EXPECT_TRUE(child_focused("form/c1"));
  EXPECT_TRUE(Key(WM_KEYUP, 9));
  EXPECT_EQ(focus(), "form/c4") << "c2 is no tab stop and c3 is hidden";
  EXPECT_FALSE(child_focused("form/c1"));
  EXPECT_TRUE(child_focused("form/c4"));
  EXPECT_TRUE(Key(WM_KEYUP, 9)) << "after the last child the window moves on";
  EXPECT_EQ(focus(), "other");
  EXPECT_FALSE(child_focused("form/c4")) << "the last child gave up the focus";
  EXPECT_FALSE(form->IsFocused());
  EXPECT_TRUE(Key(WM_KEYUP, 9));
  EXPECT_EQ(focus(), "form") << "the window wraps";
  EXPECT_FALSE(Key(WM_KEYDOWN, 'A'));
  EXPECT_EQ(focus(), "form/c1") << "the next key starts again at the first tab-stop child";

  // The argument is the child index to search after. A negative one starts at the first child, 0
  // skips c2 and c3 to reach c4, and 3 is the last child, so nothing follows.
  EXPECT_EQ(form->FindNextTabStop(-5), Find("form/c1"));
  EXPECT_EQ(form->FindNextTabStop(0), Find("form/c4"));
  EXPECT_EQ(form->FindNextTabStop(3), nullptr) << "no wrap-around";
}

TEST_F(ControlWidgetTest, KeysReachNoChildWhileTheControlIsNotFocused) {
  Load(Window(Control("form", R"(width="40" height="20")", Control("c1", R"(tabstop="yes" width="4" height="4")"))));
  const auto form = FindAs<TControlWidget>("form");
  // The message goes straight to the form, past the screen, so it is the form's own focus check
  // that keeps c1 from being focused.
  EXPECT_FALSE(form->KeyMessage(WM_KEYUP, 9, 0));
  EXPECT_EQ(form->GetFocusedChild(), nullptr);
  form->FocusReceived();
  form->KeyMessage(WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(form->GetFocusedChild(), Find("form/c1"));
  form->Detach();
  EXPECT_EQ(form->GetFocusedChild(), nullptr) << "detaching releases the focused child";
}

}  // namespace
}  // namespace qm::testing
