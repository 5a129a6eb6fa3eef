#pragma once

// The screens after a level: the result (points, awards, the solved picture small, medals
// and trophies), the result with a tip, the failed level, a level's information and the
// bonus game's result.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/objects/param_collection.h"
#include "puzzle/levels/tip_def.h"
#include "shell/screens/game_screen.h"

namespace qm {

// "QuillamoreGameScreenNonogramStat". Shown with the board's statistics of a solved level.
// Widgets: "scenario_group", "grid" (the solved picture, from the templates
// "grid_frame_R_C", "grid_cell_R_C_<1..5>" and "grid_cell_black_R_C"), "level_Points",
// "levelTime", "levelExpertTime", "levelHints", "levelErrors", "total_Points", the awards
// "award_speed", "award_hint", "award_error" with their labels "label_BonusTime",
// "label_BonusHint", "label_BonusMistake", the crystals "crystal_points", "crystal_error",
// "crystal_hint", "crystal_speed", "crystal_total", the particles "ps_statlevel", and the
// buttons "button_ok" and "button_restart"; template "scenario_stat" reveals them.
// Closes with "level_ref", each decided award ("yes"/"no"), "level_total_points" and
// "restart_game"; medals and trophies count only when the player confirms with OK.
class TQuillamoreGameScreenNonogramStat : public TGameScreen {
 public:
  void Initialize() override;
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  void Show(const ParamCollectionPtr& params) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;

  const ParamCollectionPtr& Result() const { return result_; }

 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;
  virtual void ShowResults(const ParamCollectionPtr& params);
  // Counts the medals of the result and grants trophies; true when one was granted.
  virtual bool UpdateMedalsAndTrophies();

  // The screen's template Name, made with the result as its parameters, added to the
  // scenario group.
  void AddScenario(std::string_view name);
  void CloseWithResult();

 private:
  void DrawSolvedPicture(const ParamCollectionPtr& params);

  ParamCollectionPtr result_;
  std::int64_t total_ = 0;
  WidgetPtr scenario_group_;
  WidgetPtr grid_;
};

// "QuillamoreGameScreenNonogramStatWithTips": the result with a tip below it, the level's
// own ("tip" names one of the child "tips") or one drawn by the tips' "probability".
// Widgets add "levelTips" and "label_levelTips"; template "scenario_stat_tips".
class TQuillamoreGameScreenNonogramStatWithTips : public TQuillamoreGameScreenNonogramStat {
 public:
  void Initialize() override;

  const QuillamoreTipDefCollectionPtr& Tips() const { return tips_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void OnBeforeShow(const ParamCollectionPtr& params) override;
  void ShowResults(const ParamCollectionPtr& params) override;

 private:
  QuillamoreTipDefCollectionPtr tips_;
};

// "QuillamoreGameScreenNonogramFailed": "button_restart" closes with "restart_level" =
// "yes", "button_map" with "no".
class TQuillamoreGameScreenNonogramFailed : public TGameScreen {
 public:
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
};

// "QuillamoreGameScreenLevelInfo": "location_name" shows "%<title>%", "level" the show
// parameter "LevelName" and "size" the parameter "size".
class TQuillamoreGameScreenLevelInfo : public TGameScreen {
 public:
  void Show(const ParamCollectionPtr& params) override;
};

// "QuillamoreGameScreenNonogramBonusStat": the bonus game's totals ("title_Result",
// "levelProgress", "level_Points", "total_Points", "levelHintsBonus", "levelTimeBonus",
// "levelTotalPoints", "award_record", "award_text"; template "scenario_stat_bonus").
// "button_ok" grants the location's bonus trophy or closes; "button_submit" offers the
// score to "GS_SubmitScore".
class TQuillamoreGameScreenNonogramBonusStat : public TGameScreen {
 public:
  void SetOwner(const GameScreenOwnerPtr& owner) override;
  void ReleaseOwner() override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;

 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;
  virtual void ShowBonusResults(const ParamCollectionPtr& params);
  virtual bool UpdateBonusTrophies();

 private:
  WidgetPtr scenario_group_;
  std::string bonus_level_name_;
  std::int64_t total_ = 0;
};

}  // namespace qm
