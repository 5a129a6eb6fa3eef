#pragma once

// "QuillamoreGameScreenGameNonogram": the screen a nonogram level is played on. It prepares
// its widgets (panels out of sight for the start scenario, the location's scene behind the
// board), starts the board with its show parameters, turns the board's events into the
// result and failed-level screens, runs the pause menu and its questions, and closes with a
// result whose "level_completed" tells the scene whether the level was completed.
//
// Widgets: the board "control_game_nonogram" (title, grid > cells and digits, errors, timer,
// image_select, image_hammer, button_menu, nonogram_panel), the tools "control_tools" (with
// its "frame"), "hint_buttons", "button_close", "bg_group/blackout" and the scene tree
// "locations". Screens opened: "GS_StatNonogramWithTips", "GS_FailedNonogram",
// "GS_MiniMenu", "GS_QueryMainMenu", "GS_QueryRestart", "GS_Options", "GS_Tutorial",
// "GS_Quit". Profile value read: "UseRightButtonAsHammer" (default "no": the tools are on).

#include <string>

#include "shell/screens/game_screen.h"

namespace qm {

class TQuillamoreGameScreenGameNonogram : public TGameScreen {
 public:
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  void Show(const ParamCollectionPtr& params) override;
  void FocusChanged(bool focused) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;

 private:
  // Event routes, by sender.
  void SelectArrow(const WidgetPtr& sender, const ParamCollectionPtr& params);
  void SelectHammer(const WidgetPtr& sender, const ParamCollectionPtr& params);
  void OpenMiniMenu(const WidgetPtr& sender, const ParamCollectionPtr& params);
  void UseHint(const WidgetPtr& sender, const ParamCollectionPtr& params);
  void ShowSolved(const WidgetPtr& sender, const ParamCollectionPtr& params);
  void ShowFailed(const WidgetPtr& sender, const ParamCollectionPtr& params);
  void CloseLevel(const WidgetPtr& sender, const ParamCollectionPtr& params);

  // Screens closed over this one, by name.
  void OnResultClosed(const ParamCollectionPtr& result);
  void OnFailedClosed(const ParamCollectionPtr& result);
  void OnMiniMenuClosed(const ParamCollectionPtr& result);
  void OnQueryRestartClosed(const ParamCollectionPtr& result);
  void OnQueryMainMenuClosed(const ParamCollectionPtr& result);
  void OnOptionsClosed(const ParamCollectionPtr& result);

  void Prepare(const ParamCollectionPtr& params);
  void SetToolsState(const std::string& state);
  bool RightButtonIsHammer();
  void NotifyBoard(int code, const ParamCollectionPtr& params = nullptr);
  void RestartLevel();
  // Command 25 to the board, then the screen closes with Result.
  void CloseWith(const ParamCollectionPtr& result);
  bool ShowScreen(const std::string& name, const ParamCollectionPtr& params = nullptr);

  WidgetPtr board_;
  WidgetPtr tools_;
};

}  // namespace qm
