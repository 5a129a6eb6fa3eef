#pragma once

// "QuillamoreControlGameNonogram": the control that plays one nonogram level. It loads the
// level, builds the board of cells and clue digits, turns presses and drags into the moves of
// the board rules (NonogramBoard), runs the staging scenarios, and reports the solved or
// failed level with its statistics to its screen.
//
// Storage keys, after the control's:
//   child "grids"   the board layouts by picture size ("grid" elements named "R_C");
//                   published as the game parameter "grid_defs" while attached
// Partners, by path from the control: "grid" > "cells", "digits"; "scenario_group";
// "errors" ("value", "error_pos"); "timer" ("currenttime", "time_string", "time_in_sec") >
// "expert" ("init_y"); "../hint_buttons" (the hint buttons and "title_hints"); the owner's
// "control_tools" ("tools_state", "active_tool") and "button_close". Templates: the board's
// (board_widgets.h), "breaking_cell" + R_C, and the scenarios by their names. A missing
// partner is skipped.
//
// Commands: 5 start the level of "level_ref" in "active_map_part"; 6 start it again; 7 the
// close button: run "scenario_end_level"; 10 arm the hint of button "name"; 11 the scenario
// "scenario_to_finalize" ended; 25 free the cells, digits and scenarios.
// Events: 32773 solved, 32774 failed, with the level's statistics; "level_errors" is the
// number of mistakes made.

#include <memory>
#include <string>
#include <string_view>

#include "puzzle/board/board_widgets.h"
#include "puzzle/levels/grid_def.h"
#include "puzzle/levels/level_def_ref.h"
#include "puzzle/levels/quillamore_level_def.h"
#include "puzzle/nonogram/nonogram_board.h"
#include "widgets/controls/control_widget.h"

namespace qm {

class IGameScreenOwner;

class TQuillamoreControlGameNonogram : public TControlWidget, private INonogramBoardObserver {
 public:
  void Initialize() override;
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Notify(int code, const ParamCollectionPtr& params) override;

  const NonogramBoard& Board() const { return board_; }
  const GridDefCollectionPtr& GetGridDefs() const { return grid_defs_; }
  const QuillamoreLevelDefPtr& GetLevelDef() const { return level_def_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  bool MouseMove(const TPoint& point, std::uintptr_t keys) override;
  bool MouseDown(const TPoint& point, std::uintptr_t keys, int button) override;
  bool MouseUp(const TPoint& point, std::uintptr_t keys, int button) override;
  void LoadData(const HierStoragePtr& storage) override;

 private:
  void LoadLevel(const ParamCollectionPtr& params);
  void StartLevel();
  void BuildBoard();
  void ShowHintButtons();
  void ShowOneTimeHints();
  void OnScenarioFinished(const ParamCollectionPtr& params);
  // False when the template gave no scenario or the group already runs one of its name.
  bool RunScenario(std::string_view name, const ParamCollectionPtr& params);
  ParamCollectionPtr SizeParams() const;
  PressContext ReadPressContext();
  void RaiseResult(bool solved);

  // Partners and services.
  std::shared_ptr<IGameScreenOwner> GameOwner();
  ParamCollectionPtr ProfileParams();
  WidgetPtr OwnerWidget(std::string_view name);
  void PlayScreenSound(std::string_view name);
  void SelectCursor(std::string_view name);
  void ShowScreen(const std::string& name);
  int LevelValue(std::string_view name) const;

  // INonogramBoardObserver
  void OnCellOpened(CellPos cell, bool correct) override;
  void OnCellBroken(CellPos cell, int delay_ms, bool correct) override;
  void OnMistakeCounted(CellPos cell) override;
  void OnMistakeMarked(CellPos cell) override;
  void OnLineCluesHidden(ClueOrder order, int line) override;
  void OnClueCrossed(const NonogramClue& clue) override;
  void OnLevelEnding(bool solved) override;
  void OnLevelReported(bool solved) override;
  void OnToolToggled() override;
  void OnHintArmed(const std::string& button) override;
  void OnHintUsed(const std::string& button) override;
  void OnCrossHighlighted(CellPos cell, bool on) override;
  void OnExpertTimePassed() override;

  NonogramBoard board_;
  TNonogramBoardWidgets widgets_;
  GridDefCollectionPtr grid_defs_;
  QuillamoreLevelDefRefPtr level_ref_;
  QuillamoreLevelDefPtr level_def_;
  std::string location_;
  WidgetPtr grid_;
  WidgetPtr scenario_group_;
  WidgetPtr tools_;
};

}  // namespace qm
