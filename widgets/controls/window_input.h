#pragma once

// The input state a screen's window keeps for its widgets: which one holds the mouse capture,
// which one the keyboard focus, the notices a hand-over sends, and where messages go.

#include <cstdint>

#include "engine/surface/rect.h"
#include "widgets/widget.h"
#include "widgets/window.h"

namespace qm {

class TWindowInput {
 public:
  WidgetPtr GetCapture() const { return capture_; }
  WidgetPtr GetFocus() const { return focus_; }
  // CaptureLost for the old holder when another widget takes over.
  void SetCapture(const WidgetPtr& widget);
  void ReleaseCapture();
  // FocusLost for the old holder, then FocusReceived for the new one.
  void SetFocus(const WidgetPtr& widget);
  void KillFocus();
  // Forgets capture and focus without notices.
  void Clear();

  // To the captured widget, else to Window's widget under the point when it stops the mouse.
  bool MouseMessage(IWindow& window, std::uint32_t message, const TPoint& point, std::uintptr_t keys);
  // To the focused widget (the first tab stop takes the focus when none has it); a Tab key-up
  // it leaves moves the focus to the next tab stop. True when a widget took the message.
  bool KeyMessage(IWindow& window, std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam);

  // The first visible tab stop of Children after After_index, going round the end; nil when
  // there is none.
  static WidgetPtr NextTabStop(const WidgetCollectionPtr& children, int after_index);

 private:
  WidgetPtr focus_;
  WidgetPtr capture_;
};

}  // namespace qm
