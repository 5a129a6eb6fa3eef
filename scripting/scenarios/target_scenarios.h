#pragma once

// Scenarios that act on another widget, their target (property "widget"): a fade of its
// transparency, and a fade with a straight move.

#include <cstdint>

#include "scripting/scenarios/scenario.h"

namespace qm {

// "transparent_scenario". Storage keys, after the group's:
//   "start_trans_level"  0-255   255  the target's level at clock 0
//   "end_trans_level"    0-255   255  the level at the end of the timetolive
//   "makeinvisible"      yes/no  no   hide the target when it is released
// The duration is the widget's "timetolive" (0 unless the data give one). While
// 0 < clock < timetolive the target's "transparentlevel" runs from start to end (integer
// steps); once the clock passes the timetolive the target gets back the level it had when
// it was taken, hides with "makeinvisible", is released, and the scenario dies. Every other
// ending (Detach) releases the target the same way.
class TTransparentScenario : public TScenario {
 public:
  void Initialize() override;
  void Detach() override;

  // Gives the target its saved level back, hides it with "makeinvisible", and lets it go.
  virtual void ReleaseTarget();
  const WidgetPtr& GetTarget() const { return target_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  // "widget": a new target; the old one is first detached from its owner.
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  void SetTarget(const Variant& value);
  // Clock and timetolive both inside (0, timetolive).
  bool IsRunning() const;

 private:
  // start + (end - start) x clock div timetolive.
  std::int64_t LevelAt(std::int64_t clock) const;

  std::uint8_t start_level_ = 255;
  std::uint8_t end_level_ = 255;
  bool make_invisible_ = false;
  WidgetPtr target_;
  std::uint8_t saved_level_ = 255;
};

// "move_scenario". Storage keys, after the transparent scenario's:
//   "startposx", "startposy"  integer  0  the target's anchors at clock 0
//   "endposx", "endposy"      integer  0  its anchors at the end; set exactly on release
class TMoveScenario : public TTransparentScenario {
 public:
  void ReleaseTarget() override;

 protected:
  virtual void UpdatePosition();
  void AdvanceTime(int elapsed_ms) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  int start_x_ = 0;
  int start_y_ = 0;
  int end_x_ = 0;
  int end_y_ = 0;
};

}  // namespace qm
