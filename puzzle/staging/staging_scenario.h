#pragma once

// What the level staging scenarios share: the control that started them and the widgets they
// find from it, the finish message, the panels that slide on and off the screen, the blackout
// fade, and the cells they build as their own children.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "scripting/scenarios/state_scenario.h"

namespace qm {

// Widgets moved along one axis from where they stood when noted towards a target.
class TPanelSlide {
 public:
  void Clear() { panels_.clear(); }
  // Nil is skipped.
  void AddLeft(const WidgetPtr& widget, double target);
  void AddTop(const WidgetPtr& widget, double target);
  // Progress from 0 (where noted) to 1 (the targets).
  void Apply(double progress) const;
  bool Empty() const { return panels_.empty(); }

 private:
  struct TPanel {
    std::weak_ptr<IWidget> widget;
    bool left = true;
    double start = 0;
    double target = 0;
  };
  std::vector<TPanel> panels_;
};

class TStagingScenario : public TControlStateScenario {
 public:
  void Detach() override;

 protected:
  // Resolved from the control; nil without a control.
  WidgetPtr FromControl(std::string_view path) const;
  // Resolved from the control's owner (the screen's root); nil without a control.
  WidgetPtr FromScreen(std::string_view path) const;
  // The own group "cells" that receives the cells the scenario builds.
  WidgetPtr OwnCells();
  WidgetPtr Self() { return std::dynamic_pointer_cast<IWidget>(shared_from_this()); }
  int OwnInt(std::string_view name);
  double OwnFloat(std::string_view name);

  // The control hears the scenario's name (command 11) first; then the scenario is dead.
  // Without a control it only dies.
  void Finish();

  // The blackout behind the board, "../bg_group/blackout" from the control.
  void FindBlackout();
  void NoteBlackoutLevel();
  void FadeBlackoutIn(double progress);
  void FadeBlackoutOut(double progress);

  // The panels a level start slides in: each to its own "init_x" ("arrow_x" for the tool
  // frame), "points" down to its "init_y".
  void NoteSlideIn();
  // The panels a level end slides off the screen: left to 1024, "points" up to -33.
  void NoteSlideOut();
  void ApplySlide(double progress) const { slide_.Apply(progress); }

  // Appearance cells, one per board cell, from the template "appearance_cell" + Rows + "_" +
  // Cols into the own cells; staggered over 1500 ms. Answers the state's length.
  int BuildAppearanceCells(const WidgetPtr& board_cells, int rows, int cols);
  // The solved board's final animations: empty cells hide, full ones start their animation
  // index x step ms late. Duration comes from the first cell (or first full cell) as asked.
  void PlayFinalAnimations(const WidgetPtr& board_cells, bool duration_of_first_full);

  // Groups and widgets held while the scenario runs.
  WidgetPtr blackout_;
  WidgetPtr board_cells_;
  WidgetPtr board_digits_;
  WidgetPtr timer_;

 private:
  TPanelSlide slide_;
  std::uint8_t noted_blackout_level_ = 0;
};

// Nil is skipped.
void SetWidgetVisible(const WidgetPtr& widget, bool visible);
void SetWidgetPaused(const WidgetPtr& widget, bool paused);

}  // namespace qm
