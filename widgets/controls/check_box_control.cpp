/*
 * Keeps a Boolean and a hover flag and turns them, with the enabled flag, into a state number from
 * 0 to 5 that indexes a table of child pictures. Attaching, enabling, a new value and a hover
 * change found on the clock tick all end in UpdateVisualState. A click is a captured left press
 * followed by a release over the box; only that path reports an event.
 */
#include "widgets/controls/check_box_control.h"

#include <array>
#include <string_view>

#include "widgets/control_events.h"
#include "widgets/controls/control_pictures.h"
#include "widgets/core/widget_values.h"
#include "widgets/window.h"

namespace qm {
namespace {

// Every picture the state table can name must be listed here, since SetVisualState hides by this
// list; one left out would stay visible after its state ended.
constexpr std::array<std::string_view, 6> kPictures = {
    "image_check_normal",   "image_check_selected",   "image_check_disabled",
    "image_uncheck_normal", "image_uncheck_selected", "image_uncheck_disabled"};

struct TStatePicture {
  std::string_view wanted;
  std::string_view fallback;
};

// Indexed by the state number, so the order must match UpdateVisualState: entry 5 is checked under
// the mouse, entry 0 unchecked and disabled.
constexpr std::array<TStatePicture, 6> kStatePictures = {{
    {"image_uncheck_disabled", "image_uncheck_normal"},
    {"image_check_disabled", "image_check_normal"},
    {"image_uncheck_normal", "image_uncheck_normal"},
    {"image_uncheck_selected", "image_uncheck_normal"},
    {"image_check_normal", "image_check_normal"},
    {"image_check_selected", "image_check_normal"},
}};

}  // namespace

void TCheckBoxControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  UpdateVisualState();
}

void TCheckBoxControl::SetEnabled(bool value) {
  TControlWidget::SetEnabled(value);
  UpdateVisualState();
}

void TCheckBoxControl::SetChecked(bool value) {
  checked_ = value;
  UpdateVisualState();
}

void TCheckBoxControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "CheckBoxState") {
    value = checked_;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TCheckBoxControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "CheckBoxState") {
    // A value that cannot be read as a Boolean leaves the box as it was.
    if (const auto v = PropertyBool(value)) SetChecked(*v);
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

void TCheckBoxControl::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  const bool over = IsCursorOver(*this);
  if (over == hover_) return;
  hover_ = over;
  UpdateVisualState();
}

bool TCheckBoxControl::MouseDown(const TPoint&, std::uintptr_t, int button) {
  if (button != 0 || !IsEnabled()) return false;
  if (const WindowPtr window = GetWindow()) window->SetCapture(Self());
  SetPressed(true);
  PlaySound("sound_buttonclick", false, 0, 0);
  return true;
}

bool TCheckBoxControl::MouseUp(const TPoint& point, std::uintptr_t, int button) {
  if (button != 0 || !IsPressed()) return false;
  if (HitTest(point, false)) {
    // Toggled before the report, so a handler that reads "CheckBoxState" gets the new value.
    SetChecked(!checked_);
    ReportEvent(evCheckBoxToggled);
  }
  if (const WindowPtr window = GetWindow()) window->ReleaseCapture();
  SetPressed(false);
  return true;
}

void TCheckBoxControl::UpdateVisualState() {
  std::uint8_t state;
  if (!IsEnabled()) {
    state = checked_ ? 1 : 0;
  } else {
    // Checked and under the mouse gives 4 + 1 = 5; unchecked without the mouse gives 2 + 0 = 2.
    // The disabled states above ignore hover.
    state = static_cast<std::uint8_t>((checked_ ? 4 : 2) + (hover_ ? 1 : 0));
  }
  SetVisualState(state);
}

void TCheckBoxControl::SetVisualState(std::uint8_t state) {
  visual_state_ = state;
  // There is no early return for an unchanged state, so each call hides all six and shows one
  // again.
  for (const std::string_view picture : kPictures) ShowChildPicture(*this, picture, false);
  const TStatePicture& shown = kStatePictures[state];
  // In states 2 and 4 both names are the same, so a missing normal picture leaves the box with
  // none shown.
  if (!ShowChildPicture(*this, shown.wanted, true)) ShowChildPicture(*this, shown.fallback, true);
}

}  // namespace qm
