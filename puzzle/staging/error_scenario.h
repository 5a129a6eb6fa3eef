#pragma once

// "scenario_nonogram_error": the error mark's flight from a wrong cell to the error counter.
// It ends by dying, without telling the control.
//
// Own properties: "duration" (ms), "init_x", "init_y" (the start: the cell's anchor),
// "end_x", "end_y" (the counter's place). Own child widget "error": the mark.
// Storage: an optional child "function" ("type", "name"): a path function whose values "x1",
// "y1", "x2", "y2" are set to the two points and "TotalTime" to the duration; the mark follows
// it step by step (ms). Without one the mark stays at its start.

#include <memory>

#include "puzzle/staging/staging_scenario.h"
#include "widgets/path_function_interface.h"

namespace qm {

class TScenarioNonogramError : public TStagingScenario {
 public:
  ~TScenarioNonogramError() override;
  void Initialize() override;
  void Detach() override;

  const std::shared_ptr<IPathFunction>& GetPath() const { return path_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;

 private:
  void Enter(TState& state);
  void Move(TState& state);
  void UpdateMove(TState& state, int elapsed_ms);
  void Exit(TState& state);

  std::shared_ptr<IPathFunction> path_;
  WidgetPtr error_;
  int duration_ = 0;
  double init_x_ = 0;
  double init_y_ = 0;
  double end_x_ = 0;
  double end_y_ = 0;
};

}  // namespace qm
