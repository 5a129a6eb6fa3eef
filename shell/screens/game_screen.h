#pragma once

// The base of every game screen: a named screen from the game file that owns one root widget
// (its window), the window's focus and mouse capture, and the screen's own sounds and music.
// The game object shows, drives, draws and closes it (see shell/game/game.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/param_collection.h"
#include "engine/objects/property_object.h"
#include "engine/sound/sound_definitions.h"
#include "widgets/controls/window_input.h"
#include "widgets/event_handler.h"
#include "widgets/game_screen_interfaces.h"
#include "widgets/widget.h"
#include "widgets/widget_owner.h"
#include "widgets/window.h"

namespace qm {

// Element "gamescreen" (a child of "gamescreens"):
//   name         string  ""  the name ShowGameScreen takes
//   type         string      the screen class
//   cursor_name  string  ""  the cursor while the screen is on top; empty: the default one
//   child "window"           the root widget's own element, with
//     left, top  integer 0   the window's position (a bad value reads 0)
//     child "musics"         "music_background" plays while the screen is shown
//     child "sounds"         "sound_show_window" and "sound_hide_window" play on show and
//                            close; screens play further entries by name
class TGameScreen : public TPropertyObject,
                    public virtual IGameScreenSlave,
                    public virtual IWindow,
                    public virtual IWidgetOwner,
                    public virtual IEventHandler {
 public:
  void Initialize() override;
  void ClearContents() override;

  // IGameScreenSlave
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  void Show(const ParamCollectionPtr& params) override;
  void Close() override;
  void Activate() override { active_ = true; }
  void Deactivate() override { active_ = false; }
  void Update(int elapsed_ms) override;
  void Draw(const SurfacePtr& surface) override;
  TRect GetRect() override;
  void FocusChanged(bool) override {}
  bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  void OnChildScreenClosed(const std::string&, const ParamCollectionPtr&) override {}
  WindowPtr GetWindow() override;
  WidgetPtr GetWindowWidget() override { return window_; }
  void UpdateFrame() override;
  bool IsOpen() override { return !window_ || window_->IsVisible(); }

  // IWindow
  void SetCapture(const WidgetPtr& widget) override { input_.SetCapture(widget); }
  void ReleaseCapture() override { input_.ReleaseCapture(); }
  WidgetPtr GetCapture() override { return input_.GetCapture(); }
  void SetFocus(const WidgetPtr& widget) override { input_.SetFocus(widget); }
  void KillFocus() override { input_.KillFocus(); }
  WidgetPtr GetFocus() override { return input_.GetFocus(); }
  WidgetCollectionPtr GetWidgets() override { return window_ ? window_->GetChildren() : nullptr; }
  void ResetInput() override;
  WidgetPtr WidgetAtPos(const TPoint& point) override;
  WidgetPtr FindWidget(std::string_view path) override;
  platform::SoundHandle PlaySound(std::string_view name) override;
  void StopSound(std::string_view name) override;

  // IWidgetOwner
  IEngine* GetEngine() override;
  EventHandlerPtr GetEventHandler() override;
  TPoint ScreenToLocal(const TPoint& point) override { return point; }
  WidgetPtr CreateWidgetFromFactory(std::string_view, const ParamCollectionPtr&) override { return nullptr; }
  std::string GetFullName() override { return GetName(); }
  void InvalidateRect(const TRect& rect) override;

  // IEventHandler
  void OnEvent(const WidgetPtr&, int, const ParamCollectionPtr&) override {}
  GameScreenOwnerPtr GetGameScreenOwner() override;

  // A widget from a factory of the window; nil when none makes it.
  WidgetPtr CreateFromFactory(std::string_view name, const ParamCollectionPtr& params);
  bool IsActive() const { return active_; }
  bool IsShowing() const { return showing_; }
  const std::string& GetCursorName() const { return cursor_name_; }

 protected:
  // The root widget every screen starts with; nil when its class is not registered.
  virtual WidgetPtr CreateWindowWidget();
  virtual void PlayShowSounds();
  virtual void PlayHideSounds();
  // Before anything of Show; Params may be nil.
  virtual void OnBeforeShow(const ParamCollectionPtr&) {}
  // Once the window has finished appearing.
  virtual void OnShown(const ParamCollectionPtr&) {}
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  // Fires OnShown once the window no longer applies an effect.
  void CheckShown();
  // The owner while it lives.
  GameScreenOwnerPtr Owner() const { return owner_.lock(); }
  const ParamCollectionPtr& ShowParams() const { return show_params_; }

 private:
  std::weak_ptr<IGameScreenOwner> owner_;
  WidgetPtr window_;
  int left_ = 0;
  int top_ = 0;
  std::string cursor_name_;
  // The cursor that was current at Show; nothing when there was none to remember.
  std::optional<std::string> previous_cursor_;
  std::shared_ptr<TMusicCollection> musics_;
  std::shared_ptr<TSoundCollection> sounds_;
  TWindowInput input_;
  bool active_ = false;
  bool was_active_ = false;
  bool showing_ = false;
  ParamCollectionPtr show_params_;
};

}  // namespace qm
