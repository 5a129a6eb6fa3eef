#pragma once

// The scenarios that open and close a nonogram board: a level's or a round's start (title
// letters, cells popping in, clue digits), a solved level's end (final cell animations,
// panels sliding off), a failed level's end (cells falling away), a round's end, and the
// uncovering of the finished picture. Each tells the control that started it
// ("control_game") its name when it ends (command 11), then dies.
//
// Own properties: "rows", "cols" (the appearance cells' template), "LevelName" (the title).
// Templates: "text_visualization" (a letter-by-letter text: "LevelName", "InitVizualization",
// "visualization_time"), "appearance_cell" + rows + "_" + cols, "falling_cell" ("delaytime",
// "surface", "durationtime"); the built widgets go into the own group "cells".

#include "puzzle/staging/staging_scenario.h"

namespace qm {

// The opening shared by a level's and a round's start.
class TOpeningScenario : public TStagingScenario {
 public:
  void Initialize() override;

 protected:
  // A level start also fades the blackout in and slides the panels in.
  virtual bool StagesPanels() const = 0;

 private:
  void Enter(TState& state);
  void ShowLevelName(TState& state);
  void UpdateLevelName(TState& state, int elapsed_ms);
  void ShowCells(TState& state);
  void ShowDigits(TState& state);
  void Exit(TState& state);

  int rows_ = 0;
  int cols_ = 0;
};

// "scenario_start_level".
class TScenarioStartLevel : public TOpeningScenario {
 protected:
  bool StagesPanels() const override { return true; }
};

// "scenario_nonogram_start_round": the level start without blackout and panels.
class TScenarioNonogramStartRound : public TOpeningScenario {
 protected:
  bool StagesPanels() const override { return false; }
};

// "scenario_end_level": the solved level closes after the player's close button.
class TScenarioEndLevel : public TStagingScenario {
 public:
  void Initialize() override;

 private:
  void Enter(TState& state);
  void AnimateCells(TState& state);
  void ShowLevelComplete(TState& state);
  void UpdateLevelComplete(TState& state, int elapsed_ms);
  void Exit(TState& state);
};

// "scenario_failed_level": the board's cells fall away, last-listed first.
class TScenarioFailedLevel : public TStagingScenario {
 public:
  void Initialize() override;

 private:
  void Enter(TState& state);
  void HideCells(TState& state);
  void UpdateHideCells(TState& state, int elapsed_ms);
  void Exit(TState& state);
};

// "scenario_nonogram_end_round": a solved round's cells play out and go.
class TScenarioNonogramEndRound : public TStagingScenario {
 public:
  void Initialize() override;

 private:
  void Hide(TState& state);
  void Exit(TState& state);
};

// "scenario_show_final_picture": the empty cells go, leaving the picture; the timer stays
// paused. Cells already fading out by themselves ("state_to_set" "invisible") are left be.
class TScenarioShowFinalPicture : public TStagingScenario {
 public:
  void Initialize() override;

 private:
  void Enter(TState& state);
  void HideCells(TState& state);
  void Exit(TState& state);
};

}  // namespace qm
