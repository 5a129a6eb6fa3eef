#pragma once

// The game object, the game file's root ("Game"): it owns what outlives a screen (the
// defined screens and the stack of shown ones, the game parameters, scores, records,
// profiles, cursors, resource files and custom settings), runs the start-up (logo, then the
// splash while resources load, then the main screen) and keeps some parameters in the global
// options file.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/param_collection.h"
#include "engine/objects/persist_object.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/runtime/game.h"
#include "shell/cursors/cursor.h"
#include "shell/resources/resource_file.h"
#include "shell/screens/gs_collection.h"
#include "shell/settings/custom_settings.h"
#include "widgets/game_screen_interfaces.h"
#include "widgets/widget_owner.h"

namespace qm {

// Element "game" (the game file's root):
//   name, type      string  "type" is "Game"
//   splashlogosgs   string  ""  the logo screen, shown at start
//   splashgs        string  ""  the splash screen, shown while the "asynch" files load
//   closequerygs    string  ""  the screen that asks whether to quit
//   maings          string  ""  the main screen, shown when the splash is done
//   child "custom_settings"     settings files applied once the logo shows
//   child "cursors"             the cursors
//   child "resourcefiles"       the resource-definition files, "synch" or "asynch"
//   child "params"              the game parameters; engine options among them go to the engine
//   child "gamescreens"         the screen definitions
// A missing screen name skips its step.
class TGame : public TPersistObject,
              public virtual IGame,
              public virtual IGameScreenOwner,
              public virtual IWidgetOwner {
 public:
  void Initialize() override;

  // IGame
  void Start(IEngine* engine) override;
  void Shutdown() override;
  void Update(int elapsed_ms) override;
  void Draw(const SurfacePtr& surface) override;
  bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  void FocusChanged(bool focused) override;
  // False while loading; shows the close-query screen (and answers false) when there is one
  // not on show yet.
  bool CloseQuery() override;
  void SetOption(const std::string& name, const std::string& value) override;
  void UpdateFrame() override;

  // IGameScreenOwner
  void SetParam(const std::string& name, const Variant& value) override;
  Variant GetParam(const std::string& name) override;
  IEngine* GetEngine() override { return engine_; }
  GameScreenOwnerPtr GetGameScreenOwner() override;
  bool ShowGameScreen(const std::string& name, const ParamCollectionPtr& params) override;
  bool CloseGameScreen(const GameScreenSlavePtr& screen, const ParamCollectionPtr& result) override;
  GSCollectionPtr GetGameScreens() override { return screens_; }
  std::shared_ptr<IHighScores> GetHighScores() override;
  std::shared_ptr<IUserProfileCollection> GetUserProfiles() override;
  std::shared_ptr<ILevelRecords> GetLevelRecords() override;
  std::shared_ptr<ICursorCollection> GetCursors() override { return cursors_; }
  void FinishSplash() override;

  // IWidgetOwner, for the cursor widgets: they draw straight onto the screen.
  WindowPtr GetWindow() override { return nullptr; }
  EventHandlerPtr GetEventHandler() override { return nullptr; }
  TPoint ScreenToLocal(const TPoint& point) override { return point; }
  WidgetPtr CreateWidgetFromFactory(std::string_view, const ParamCollectionPtr&) override { return nullptr; }
  WidgetPtr FindWidget(std::string_view) override { return nullptr; }
  std::string GetFullName() override { return {}; }
  void InvalidateRect(const TRect& rect) override;

  // The screens on show, bottom first.
  const std::vector<GameScreenSlavePtr>& GetScreenStack() const { return stack_; }
  bool IsOnStack(const std::string& name) const;
  bool IsLoading() const { return loading_; }
  ParamCollectionPtr GetParams() const { return params_; }

 protected:
  // Shows the splash, loads the "asynch" files with frames running, then lets the splash
  // finish.
  virtual void StartLoading();
  // Stored options from the global options file; those it lacks receive the game file's.
  virtual void LoadStoredOptions();
  virtual void ApplyParamsToEngine();
  // Removes the screens that finished closing; the screen below each gets its result.
  void ProcessClosedScreens();

  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  // True when the engine has the option and its value differs from Value (it is then set).
  bool ApplyEngineOption(const std::string& name, const Variant& value);
  static bool IsStoredOption(const std::string& name);
  bool ReadStoredOption(const std::string& name);
  bool WriteStoredOption(const std::string& name);

 private:
  // What the start-up does once a closing splash has left the stack.
  enum class TSplashStep { kNone, kShowLoadComplete, kShowMain };

  void ToggleEngineOption(const std::string& name);
  void ShowLoadComplete();
  void ShowMainScreen();
  void TakeSplashStep(const GameScreenSlavePtr& removed);
  WidgetPtr CurrentCursorWidget() const;
  ParamCollectionPtr TakeResult(const GameScreenSlavePtr& screen);

  std::shared_ptr<TParamCollection> params_;
  std::shared_ptr<TGSCollection> screens_;
  std::vector<GameScreenSlavePtr> stack_;
  std::shared_ptr<IHighScores> high_scores_;
  std::shared_ptr<ILevelRecords> level_records_;
  std::shared_ptr<IUserProfileCollection> user_profiles_;
  std::shared_ptr<TCursorCollection> cursors_;
  std::shared_ptr<TResourceFileCollection> resource_files_;
  std::shared_ptr<TCustomSettingsCollection> custom_settings_;
  IEngine* engine_ = nullptr;
  std::string logo_name_;
  std::string splash_name_;
  std::string close_query_name_;
  std::string main_name_;
  // Each closed screen's own result, until the screen leaves the stack.
  std::vector<std::pair<GameScreenSlavePtr, ParamCollectionPtr>> results_;
  bool logo_phase_ = false;
  bool loading_pending_ = true;
  bool loading_ = true;
  TSplashStep splash_step_ = TSplashStep::kNone;
};

}  // namespace qm
