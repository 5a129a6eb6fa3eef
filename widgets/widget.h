#pragma once

// The widget interface: what every picture, text, control, effect and scenario on a screen
// answers. Widgets live in std::shared_ptr; an owner (group, decorator or screen) holds its
// widgets, and a widget points back to its owner weakly.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/param_collection.h"
#include "engine/objects/property_object.h"
#include "engine/sound/sound_interfaces.h"
#include "engine/surface/rect.h"
#include "engine/surface/surface.h"
#include "platform/audio/sound_backend.h"

namespace qm {

class IWidget;
class IWidgetOwner;
class IWidgetCollection;
class IWindow;
class IEventHandler;
using WidgetPtr = std::shared_ptr<IWidget>;
using WidgetOwnerPtr = std::shared_ptr<IWidgetOwner>;
using WidgetCollectionPtr = std::shared_ptr<IWidgetCollection>;
using SoundCollectionPtr = std::shared_ptr<ISoundCollection>;
using WindowPtr = std::shared_ptr<IWindow>;
using EventHandlerPtr = std::shared_ptr<IEventHandler>;

// Points and rectangles are in the owner's space unless told otherwise; "screen" means the
// screen surface. Mouse messages keep their window-message codes (0x200-0x209), key messages
// WM_KEYDOWN, WM_KEYUP and WM_CHAR with their parameters; true answers "handled".
class IWidget : public virtual IPropertyObject {
 public:
  // Attaching: stores the owner, applies the redefined params, binds and primes the function.
  virtual void SetOwner(const WidgetOwnerPtr& owner) = 0;
  // Unbinds the function and forgets the owner.
  virtual void Detach() = 0;
  // Forces a repaint (groups: of every child too).
  virtual void Invalidate() = 0;
  // Nil while detached.
  virtual WidgetOwnerPtr GetOwner() const = 0;

  virtual bool IsDead() = 0;
  virtual void SetDead(bool value) = 0;
  virtual bool IsPaused() = 0;
  virtual void SetPaused(bool value) = 0;
  // Whether the clock already ran in this frame; the dirty pass clears it.
  virtual bool IsAdvanced() const = 0;
  virtual void SetAdvanced(bool value) = 0;
  // The clock pass: ElapsedMs scaled by the widget's "time_rate" (Round), then advanced.
  virtual void AdvanceTimeScaled(int elapsed_ms) = 0;
  // Clock 0, unpaused, function prepared, then a tick of 0 ms.
  virtual void Restart() = 0;
  virtual void Resume() = 0;
  virtual void Pause() = 0;

  // Nil for widgets without children.
  virtual WidgetCollectionPtr GetChildren() = 0;
  // "" the widget itself, "." itself, ".." the owner, "window:" the screen's root, a name a
  // child; segments joined by "/". Nil when nothing is found.
  virtual WidgetPtr FindWidget(std::string_view path) = 0;

  virtual bool IsVisible() = 0;
  virtual void SetVisible(bool value) = 0;
  // Drawing order among siblings, ascending; -1 for widgets that are not drawn.
  virtual int GetZ() = 0;
  virtual void SetZ(int value) = 0;
  virtual double GetAnchorLeft() = 0;
  virtual void SetAnchorLeft(double value) = 0;
  virtual double GetAnchorTop() = 0;
  virtual void SetAnchorTop(double value) = 0;
  // A screen point in the owner's space; unchanged without owner.
  virtual TPoint ScreenToOwner(const TPoint& point) = 0;
  virtual double GetTop() = 0;
  virtual double GetLeft() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual TRect GetBoundsRect() = 0;
  // The opacity of every blit the widget makes: 0 draws nothing, 255 is opaque.
  virtual std::uint8_t GetTransparentLevel() const = 0;
  virtual void SetTransparentLevel(std::uint8_t value) = 0;
  // Paints the widget with its anchor point at (X, Y) of Surface.
  virtual void Draw(const SurfacePtr& surface, int x, int y) = 0;
  // A new picture of the widget the size of its bounds (at most 4096 pixels a side); nil
  // without owner or engine.
  virtual SurfacePtr GetImage() = 0;

  virtual bool IsEnabled() = 0;
  virtual void SetEnabled(bool value) = 0;
  virtual bool IsTabStop() = 0;
  virtual void SetTabStop(bool value) = 0;
  virtual bool IsMouseStop() = 0;
  virtual void SetMouseStop(bool value) = 0;
  // The widget under Point that takes the mouse; nil when none.
  virtual WidgetPtr WidgetAtPos(const TPoint& point) = 0;
  // Edges included.
  virtual bool HitTest(const TPoint& point, bool ignore_visibility) = 0;
  // The window's notices.
  virtual void CaptureLost() = 0;
  virtual void FocusLost() = 0;
  virtual void FocusReceived() = 0;
  // Point in screen coordinates.
  virtual bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) = 0;
  virtual bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) = 0;

  // The channel played, 0 when the widget has no such sound, no owner or no engine. With
  // override_definition the definition plays once with Pan and Volume.
  virtual platform::SoundHandle PlaySound(std::string_view name, bool override_definition, int pan,
                                          int volume) = 0;
  virtual void StopSound(std::string_view name) = 0;
  // Nil when the widget's data define no sounds.
  virtual SoundCollectionPtr GetSounds() = 0;
  // A numeric command; the receivers define the codes. Params may be nil.
  virtual void Notify(int code, const ParamCollectionPtr& params) = 0;

  // The dirty pass: turns moves, changes, shows and hides into dirty screen rectangles.
  virtual void UpdateFrame(bool force_old, bool force_new) = 0;
  virtual bool WasVisible() = 0;
  virtual bool GetChanged() const = 0;
  virtual void SetChanged(bool value) = 0;
  // Whether the last dirty pass invalidated screen area for this widget.
  virtual bool IsRectInvalidated() const = 0;
  // Shows and resumes, or hides and pauses.
  virtual void Show(bool value) = 0;
  // Creates the extra parameter, or sets it.
  virtual void SetExtraParam(std::string_view name, const Variant& value) = 0;
};

}  // namespace qm
