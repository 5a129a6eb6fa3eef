/*
 * Gives controls their rectangle, mouse dispatch and keyboard focus. Window messages enter through
 * MouseMessage, which converts the point once and calls the virtual operation that derived
 * controls override. Keys enter through KeyMessage and go down to one focused child, which changes
 * as Tab is released. HitTest is shared by picking, hover and click release, so a mask narrows all
 * three alike.
 */
#include "widgets/controls/control_widget.h"

#include "engine/objects/storage_values.h"
#include "platform/messages.h"
#include "widgets/core/widget_values.h"
#include "widgets/event_handler.h"
#include "widgets/window.h"

namespace qm {

void TControlWidget::LoadData(const HierStoragePtr& storage) {
  TVisualGroupWidget::LoadData(storage);
  width_ = ReadStorageInt(storage, "width", 0);
  height_ = ReadStorageInt(storage, "height", 0);
  enabled_ = ReadStorageBool(storage, "enabled", false);
  tab_stop_ = ReadStorageBool(storage, "tabstop", false);
  mask_widget_ = ReadStorageString(storage, "maskwidget", "");
}

void TControlWidget::SaveData(const HierStoragePtr& storage) {
  TVisualGroupWidget::SaveData(storage);
  WriteStorageInt(storage, "width", width_);
  WriteStorageInt(storage, "height", height_);
  WriteStorageBool(storage, "enabled", enabled_, enabled_);
  WriteStorageBool(storage, "tabstop", tab_stop_, tab_stop_);
  WriteStorageString(storage, "maskwidget", mask_widget_, !mask_widget_.empty());
}

// Needs a shared pointer that already owns the control, so it must not be called from a
// constructor.
WidgetPtr TControlWidget::Self() { return std::static_pointer_cast<TControlWidget>(shared_from_this()); }

void TControlWidget::Detach() {
  focused_child_.reset();
  TVisualGroupWidget::Detach();
}

// [SECTION] Rectangle and picking

TRect TControlWidget::GetBoundsRect() {
  const int left = RoundToInt(GetAnchorLeft());
  const int top = RoundToInt(GetAnchorTop());
  // The sums are made in 64 bits, so a far anchor plus a large size cannot overflow before the
  // result is brought back to int.
  return {left, top, SaturateToInt(std::int64_t{left} + width_), SaturateToInt(std::int64_t{top} + height_)};
}

bool TControlWidget::HitTest(const TPoint& point, bool ignore_visibility) {
  // A mask path that leads back to the control itself (".", or through other controls'
  // masks) counts as finding nothing, so the test ends.
  if (testing_mask_) {
    // Reached when the mask's own test comes back to this control. The flag tells the outer call
    // that the false returned here is not a real miss.
    mask_looped_ = true;
    return false;
  }
  if (!ignore_visibility && !IsVisible()) return false;
  const double left = GetLeft();
  const double top = GetTop();
  // With left 10 and width 100, X from 10 to 110 passes, both ends included.
  if (point.X < left || point.X > left + width_ || point.Y < top || point.Y > top + height_) return false;
  if (mask_widget_.empty()) return true;
  const WidgetPtr mask = FindWidget(mask_widget_);
  if (!mask) return true;
  testing_mask_ = true;
  mask_looped_ = false;
  // The mask gets the point relative to the control's corner: point (35, 20) with the corner at
  // (10, 5) becomes (25, 15). Passing true lets a hidden mask still take part.
  const bool hit = mask->HitTest({point.X - RoundToInt(left), point.Y - RoundToInt(top)}, true);
  testing_mask_ = false;
  // A loop counts as a hit because the point has already passed the rectangle test.
  return hit || mask_looped_;
}

WidgetPtr TControlWidget::WidgetAtPos(const TPoint& point) {
  // Children are asked first, so the control answers only for points that none of them claims.
  if (WidgetPtr found = TVisualGroupWidget::WidgetAtPos(point)) return found;
  if (IsVisible() && IsMouseStop() && HitTest(point, false)) return Self();
  return nullptr;
}

// [SECTION] Mouse

bool TControlWidget::MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) {
  const TPoint local = ScreenToOwner(point);
  switch (message) {
    case platform::WM_MOUSEMOVE: return MouseMove(local, keys);
    case platform::WM_LBUTTONDOWN: return MouseDown(local, keys, kMouseButtonLeft);
    case platform::WM_LBUTTONUP: return MouseUp(local, keys, kMouseButtonLeft);
    case platform::WM_LBUTTONDBLCLK: return MouseDoubleClick(local, keys, kMouseButtonLeft);
    case platform::WM_RBUTTONDOWN: return MouseDown(local, keys, kMouseButtonRight);
    case platform::WM_RBUTTONUP: return MouseUp(local, keys, kMouseButtonRight);
    case platform::WM_RBUTTONDBLCLK: return MouseDoubleClick(local, keys, kMouseButtonRight);
    case platform::WM_MBUTTONDOWN: return MouseDown(local, keys, kMouseButtonMiddle);
    case platform::WM_MBUTTONUP: return MouseUp(local, keys, kMouseButtonMiddle);
    case platform::WM_MBUTTONDBLCLK: return MouseDoubleClick(local, keys, kMouseButtonMiddle);
    // Messages outside the list, such as the wheel, are left unhandled.
    default: return false;
  }
}

bool TControlWidget::MouseMove(const TPoint&, std::uintptr_t) { return false; }

bool TControlWidget::MouseDown(const TPoint&, std::uintptr_t, int button) {
  // An override that does not call this base version, as in the button and check box, takes no
  // focus on a press.
  if (!focused_ && tab_stop_ && button == kMouseButtonLeft) {
    if (const WindowPtr window = GetWindow()) window->SetFocus(Self());
  }
  return false;
}

bool TControlWidget::MouseUp(const TPoint&, std::uintptr_t, int) { return false; }

bool TControlWidget::MouseDoubleClick(const TPoint&, std::uintptr_t, int) { return false; }

// [SECTION] Keys and focus

WidgetPtr TControlWidget::FindNextTabStop(int after_index) {
  const int count = Children()->GetCount();
  // An index of -1 starts at child 0, and the clamp keeps lower values from giving a negative
  // index.
  for (int i = std::max(after_index + 1, 0); i < count; ++i) {
    WidgetPtr child = Children()->GetWidgetByIndex(i);
    if (child && child->IsTabStop() && child->IsVisible()) return child;
  }
  return nullptr;
}

bool TControlWidget::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  if (!focused_) return false;
  if (!focused_child_) {
    focused_child_ = FindNextTabStop(-1);
    if (focused_child_) focused_child_->FocusReceived();
  }
  // This copy keeps the child alive and fixed while it handles the key, even if focused_child_
  // changes meanwhile.
  const WidgetPtr child = focused_child_;
  if (!child) return false;
  if (child->KeyMessage(message, wparam, lparam)) return true;
  // Tab acts on key release, and only after the child has declined it, so a nested control walks
  // its own tab stops first.
  if (Children()->GetCount() == 0 || wparam != platform::VK_TAB || message != platform::WM_KEYUP) return false;
  child->FocusLost();
  focused_child_ = FindNextTabStop(Children()->IndexOf(child->GetName()));
  // The control itself stays focused here. If the window leaves the focus in place, the next key
  // starts again from the first tab stop.
  if (!focused_child_) return false;
  focused_child_->FocusReceived();
  return true;
}

void TControlWidget::FocusLost() {
  focused_ = false;
  // The member is emptied before the child is told, so a call that comes back here during
  // FocusLost finds no child and does not notify it twice.
  if (const WidgetPtr child = std::move(focused_child_)) {
    focused_child_.reset();
    child->FocusLost();
  }
}

// [SECTION] Events

void TControlWidget::ReportEvent(int code) {
  if (const EventHandlerPtr handler = GetEventHandler()) handler->OnEvent(Self(), code, nullptr);
}

}  // namespace qm
