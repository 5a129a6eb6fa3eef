/*
 * Routes a window's mouse and key messages to its widgets and tracks who holds the capture and the
 * focus. Mouse messages prefer the capture holder over the widget under the point, while keys go
 * to the focused widget and, when it leaves a Tab key-up, move the focus on. Hand-overs store the
 * new holder before sending notices, so a notified widget that asks already finds the new state.
 */
#include "widgets/controls/window_input.h"

#include <utility>

#include "platform/messages.h"
#include "widgets/widget_collection.h"

namespace qm {
namespace {

int IndexOf(const WidgetCollectionPtr& children, const WidgetPtr& widget) {
  if (!children) return -1;
  for (int i = 0; i < children->GetCount(); ++i) {
    if (children->GetWidgetByIndex(i) == widget) return i;
  }
  return -1;
}

}  // namespace

void TWindowInput::SetCapture(const WidgetPtr& widget) {
  // The local copy keeps the old holder reachable for its notice after the member has changed.
  const WidgetPtr old = capture_;
  capture_ = widget;
  if (old && old != widget) old->CaptureLost();
}

void TWindowInput::ReleaseCapture() {
  const WidgetPtr old = std::move(capture_);
  capture_.reset();
  if (old) old->CaptureLost();
}

void TWindowInput::SetFocus(const WidgetPtr& widget) {
  const WidgetPtr old = focus_;
  focus_ = widget;
  if (old) old->FocusLost();
  if (widget) widget->FocusReceived();
}

void TWindowInput::KillFocus() {
  const WidgetPtr old = std::move(focus_);
  focus_.reset();
  if (old) old->FocusLost();
}

void TWindowInput::Clear() {
  capture_.reset();
  focus_.reset();
}

bool TWindowInput::MouseMessage(IWindow& window, std::uint32_t message, const TPoint& point, std::uintptr_t keys) {
  if (const WidgetPtr captured = capture_) return captured->MouseMessage(message, point, keys);
  const WidgetPtr target = window.WidgetAtPos(point);
  return target && target->IsMouseStop() && target->MouseMessage(message, point, keys);
}

bool TWindowInput::KeyMessage(IWindow& window, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  if (!focus_) window.SetFocus(NextTabStop(window.GetWidgets(), -1));
  // Read again because the call above may have found no tab stop; the copy also holds the widget
  // while it handles the key.
  const WidgetPtr focused = focus_;
  if (!focused) return false;
  if (focused->KeyMessage(message, wparam, lparam)) return true;
  if (message != platform::WM_KEYUP || wparam != platform::VK_TAB) return false;
  const WidgetCollectionPtr children = window.GetWidgets();
  // A focused widget that is no direct child gives index -1, so the search starts at the first
  // child.
  window.SetFocus(NextTabStop(children, IndexOf(children, focused)));
  return focus_ != nullptr;
}

WidgetPtr TWindowInput::NextTabStop(const WidgetCollectionPtr& children, int after_index) {
  if (!children) return nullptr;
  const int count = children->GetCount();
  const auto usable = [&](int i) -> WidgetPtr {
    WidgetPtr child = children->GetWidgetByIndex(i);
    return child && child->IsTabStop() && child->IsVisible() ? child : nullptr;
  };
  for (int i = after_index + 1; i < count; ++i) {
    if (WidgetPtr child = usable(i)) return child;
  }
  // The second pass includes the starting widget, so a lone tab stop gets the focus back. With
  // four children and index 2 the order is 3, 0, 1, 2; with -1 this loop does not run.
  for (int i = 0; i <= after_index && i < count; ++i) {
    if (WidgetPtr child = usable(i)) return child;
  }
  return nullptr;
}

}  // namespace qm
