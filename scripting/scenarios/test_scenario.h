#pragma once

// A scenario for trying out screens: once its clock passes 0 it scatters a hundred widgets
// of the factory template "Butterfly" over a 640 x 480 screen.

#include "scripting/scenarios/scenario.h"

namespace qm {

// "scenario". On the first tick that brings the clock above 0 it pauses itself, sets its
// clock back to 0 and has its owner build "butterfly1", "butterfly2", ... (the count goes on
// from widget to widget) from "Butterfly" with random "left" (0-639) and "top" (0-479); each
// is added to the screen window's widgets, not to the scenario.
class TTestScenario : public TScenario {
 public:
  int GetMadeCount() const { return made_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;

 private:
  int made_ = 0;
};

}  // namespace qm
