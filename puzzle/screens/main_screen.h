#pragma once

// "QuillamoreGameScreenMain": the game's main screen. It owns the game's level list and
// publishes it as the game parameter "level_def_refs", greets the current player by name (and
// makes a first player be created), and leads from its start button to the history on the
// very first start or to the map afterwards, with the tutorial's first part after the
// history. Whenever a screen above it closes it greets again and refreshes the medallion.
//
// Storage: child "levels" (the level list, QuillamoreLevelDefRef entries).
// Widgets: "welcome_message" (gets "text_utf8" = "%welcome%" with the macro "username"),
// "medallion" (command 16 refreshes it), "scenario_group", and the buttons "button_start"
// and "button_exit". Screens opened: "GS_NewUser" ("Necessary" = true), "GS_History" and
// "GS_Map" ("surface" = the main screen's picture, "show_scroll" = "yes"), "GS_Tutorial",
// "GS_BonusEnabled", "GS_HighScores", "GS_Quit". Profile values: "show_history",
// "tutorial_passed", "new_bonus_levels_enabled".

#include <string>

#include "puzzle/levels/level_def_ref.h"
#include "shell/screens/game_screen.h"

namespace qm {

class TQuillamoreGameScreenMain : public TGameScreen {
 public:
  void Initialize() override;
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  void Show(const ParamCollectionPtr& params) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;

  const QuillamoreLevelDefRefCollectionPtr& Levels() const { return levels_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;

 private:
  void Greet();
  void RefreshMedallion();
  void Start();
  void AddNewUser(const ParamCollectionPtr& result);
  void AfterMap();
  void AfterHistory();
  // The current profile's value; Def when there is no profile or no such value.
  std::string ProfileText(std::string_view key, std::string_view def);
  bool ShowScreen(const std::string& name, const ParamCollectionPtr& params = nullptr);

  QuillamoreLevelDefRefCollectionPtr levels_;
  WidgetPtr medallion_;
  WidgetPtr scenario_group_;
};

}  // namespace qm
