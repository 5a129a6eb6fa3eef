#pragma once

// A screen's window as its widgets see it: the root widget's children, keyboard focus and
// mouse capture, and the screen's sounds. Not the platform's window.

#include <memory>
#include <string_view>

#include "engine/surface/rect.h"
#include "platform/audio/sound_backend.h"
#include "widgets/widget.h"

namespace qm {

class IWindow : public virtual IInterface {
 public:
  // The previously captured widget gets CaptureLost.
  virtual void SetCapture(const WidgetPtr& widget) = 0;
  // CaptureLost for the captured widget; none captured afterwards.
  virtual void ReleaseCapture() = 0;
  virtual WidgetPtr GetCapture() = 0;
  // FocusLost for the old focused widget, then FocusReceived for the new one.
  virtual void SetFocus(const WidgetPtr& widget) = 0;
  // FocusLost for the focused widget; none focused afterwards.
  virtual void KillFocus() = 0;
  virtual WidgetPtr GetFocus() = 0;
  // The root widget's children; nil without a root.
  virtual WidgetCollectionPtr GetWidgets() = 0;
  // Drops capture and focus without notices and invalidates the root.
  virtual void ResetInput() = 0;
  // The root's widget at a screen point.
  virtual WidgetPtr WidgetAtPos(const TPoint& point) = 0;
  // Resolved from the root widget.
  virtual WidgetPtr FindWidget(std::string_view path) = 0;
  // The screen's own sound of that name through the engine; 0 when it has none.
  virtual platform::SoundHandle PlaySound(std::string_view name) = 0;
  virtual void StopSound(std::string_view name) = 0;
};


}  // namespace qm
