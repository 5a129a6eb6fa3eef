#pragma once

// "Control": the base of every control. Its own rectangle (anchor, width and height, narrowed
// by an optional mask widget), enabled and tab-stop flags, window mouse messages turned into
// four operations with a button number, keyboard focus with Tab walking its tab-stop
// children, and the report of events to the handler up the owner chain.

#include <cstdint>
#include <string>

#include "widgets/core/group_widget.h"

namespace qm {

// Mouse buttons as the control operations number them.
inline constexpr int kMouseButtonLeft = 0;
inline constexpr int kMouseButtonRight = 1;
inline constexpr int kMouseButtonMiddle = 2;

// Storage keys, after the group's:
//   "width"       integer  0   the control's rectangle from its anchor (saved always)
//   "height"      integer  0
//   "enabled"     yes/no   no  reacts to input; a control needs "yes" to do anything
//   "tabstop"     yes/no   no  takes the focus with a left press and with Tab
//   "maskwidget"  path     ""  a widget (usually a hidden child) whose own hit test, with
//                              the control's corner as origin, decides where the control is
//                              hit; a path that finds nothing, or leads back to the
//                              control, leaves the rectangle
// Properties "enabled" and "tabstop" read and write; "width" and "height" are read only.
// The control's left and top are its anchors, its width and height its own: its rectangle
// is not the union of its children.
class TControlWidget : public TVisualGroupWidget {
 public:
  // Releases the focused child, then detaches.
  void Detach() override;
  TRect GetBoundsRect() override;
  double GetLeft() override { return GetAnchorLeft(); }
  double GetTop() override { return GetAnchorTop(); }
  int GetWidth() override { return width_; }
  int GetHeight() override { return height_; }
  bool IsEnabled() override { return enabled_; }
  void SetEnabled(bool value) override { enabled_ = value; }
  bool IsTabStop() override { return tab_stop_; }
  void SetTabStop(bool value) override { tab_stop_ = value; }
  // Both edges included; then the mask widget, when the path finds one.
  bool HitTest(const TPoint& point, bool ignore_visibility) override;
  // The group's answer; failing that the control itself when it is visible, takes the mouse
  // and is hit.
  WidgetPtr WidgetAtPos(const TPoint& point) override;
  void CaptureLost() override { pressed_ = false; }
  void FocusLost() override;
  void FocusReceived() override { focused_ = true; }
  // Point (screen) goes to the owner's space, then to the operation of the message.
  bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) override;
  // While focused, keys go to the focused child (the first tab stop when none); Tab released
  // and left unhandled moves to the next tab-stop child, and after the last one stays
  // unhandled, so the window moves on.
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;

  // The first visible tab-stop child after AfterIndex; nil when none (no wrap-around).
  WidgetPtr FindNextTabStop(int after_index);

  bool IsPressed() const { return pressed_; }
  bool IsFocused() const { return focused_; }
  const WidgetPtr& GetFocusedChild() const { return focused_child_; }

 protected:
  // Point is in the owner's space; Button is kMouseButtonLeft, Right or Middle; true is
  // "handled". The base's press focuses a tab stop on the left button, even when disabled.
  virtual bool MouseMove(const TPoint& point, std::uintptr_t keys);
  virtual bool MouseDown(const TPoint& point, std::uintptr_t keys, int button);
  virtual bool MouseUp(const TPoint& point, std::uintptr_t keys, int button);
  virtual bool MouseDoubleClick(const TPoint& point, std::uintptr_t keys, int button);

  // Code to the event handler with the control as sender; nothing without one.
  void ReportEvent(int code);
  void SetPressed(bool value) { pressed_ = value; }
  WidgetPtr Self();

  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  bool enabled_ = false;
  bool tab_stop_ = false;
  bool pressed_ = false;
  bool focused_ = false;
  WidgetPtr focused_child_;
  std::string mask_widget_;
  bool testing_mask_ = false;
  bool mask_looped_ = false;
};

}  // namespace qm
