#pragma once

// The game's screens as the toolkit sees them: a screen (the slave) that the game object (the
// owner) shows, closes, drives and draws, and the owner's services that screens and controls
// call by name. The shell implements both; widgets reach the owner through their event
// handler.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/collection.h"
#include "engine/objects/named_object.h"
#include "engine/objects/param_collection.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/surface/rect.h"
#include "engine/surface/surface.h"
#include "widgets/event_handler.h"
#include "widgets/widget.h"
#include "widgets/window.h"

namespace qm {

// The shell's data services, handed out by the owner.
class IHighScores;
class IUserProfileCollection;
class ILevelRecords;
class ICursorCollection;

class IGameScreenSlave;
class IGSCollection;
using GameScreenSlavePtr = std::shared_ptr<IGameScreenSlave>;
using GSCollectionPtr = std::shared_ptr<IGSCollection>;

class IGameScreenSlave : public virtual INamedObject {
 public:
  // The owner is held weakly: it holds the screen.
  virtual void SetOwner(const GameScreenOwnerPtr& owner) = 0;
  // Drops the show parameters, capture and focus, detaches the window, forgets the owner.
  virtual void ReleaseOwner() = 0;
  // Params may be nil; they stay with the screen until it closes.
  virtual void Show(const ParamCollectionPtr& params) = 0;
  // Starts hiding the window; the screen stays open until the window is invisible.
  virtual void Close() = 0;
  // Only an active screen's clock runs.
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual void Update(int elapsed_ms) = 0;
  virtual void Draw(const SurfacePtr& surface) = 0;
  // The window's bounds on the screen; empty without a window.
  virtual TRect GetRect() = 0;
  virtual void FocusChanged(bool focused) = 0;
  virtual bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) = 0;
  virtual bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) = 0;
  // A screen shown over this one was removed; Result may be nil.
  virtual void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) = 0;
  virtual WindowPtr GetWindow() = 0;
  // Nil when the screen has no window.
  virtual WidgetPtr GetWindowWidget() = 0;
  // The window's dirty pass, while active and once more after.
  virtual void UpdateFrame() = 0;
  // The window is visible; true without a window.
  virtual bool IsOpen() = 0;
};

// The defined screens, by name (letter case ignored) in file order.
class IGSCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual GameScreenSlavePtr GetScreen(const Variant& key) const = 0;
  // Filed under the screen's name; a taken name is refused.
  virtual void AddScreen(const GameScreenSlavePtr& screen) = 0;
};

class IGameScreenOwner : public virtual IInterface {
 public:
  // A game parameter, also kept in the stored options and passed to the engine's options.
  virtual void SetOption(const std::string& name, const std::string& value) = 0;
  // A game parameter, also passed to the engine's options; not stored.
  virtual void SetParam(const std::string& name, const Variant& value) = 0;
  // Null when there is no such parameter.
  virtual Variant GetParam(const std::string& name) = 0;
  virtual IEngine* GetEngine() = 0;
  // The game object itself.
  virtual GameScreenOwnerPtr GetGameScreenOwner() = 0;
  // False when no screen has that name or it is already shown. Params may be nil.
  virtual bool ShowGameScreen(const std::string& name, const ParamCollectionPtr& params) = 0;
  // Only the top screen closes; its Result reaches the screen below once it is removed.
  virtual bool CloseGameScreen(const GameScreenSlavePtr& screen, const ParamCollectionPtr& result) = 0;
  virtual GSCollectionPtr GetGameScreens() = 0;
  virtual std::shared_ptr<IHighScores> GetHighScores() = 0;
  virtual std::shared_ptr<IUserProfileCollection> GetUserProfiles() = 0;
  virtual std::shared_ptr<ILevelRecords> GetLevelRecords() = 0;
  virtual std::shared_ptr<ICursorCollection> GetCursors() = 0;
  // The splash screen goes and the main screen comes.
  virtual void FinishSplash() = 0;
};

}  // namespace qm
