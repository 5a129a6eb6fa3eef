#pragma once

// Surface widgets that travel from a start point to an end point over their time to live,
// on a straight line or on an arc about a centre, while their opacity changes.

#include "widgets/core/surface_widget.h"

namespace qm {

// "move_widget". Storage keys, after the surface widget's; read as text, a value that is no
// number leaves the current one; none of them is saved:
//   "startposx", "startposy"         integer  0    where the anchor starts
//   "endposx", "endposy"             integer  0    where it is at "timetolive"
//   "start_trans_level"              0-255    255  the opacity at the start
//   "end_trans_level"                0-255    255  and at the end
// The duration is "timetolive": the widget dies once its clock passes it. With a time to live
// of 0 it stays at its start, with its start opacity, and dies at its first positive time.
// Properties "startposx", "startposy", "endposx", "endposy".
class TMoveWidget : public TSurfaceWidget {
 public:
  void Initialize() override;

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  // Places the anchor for clock T of time to live Duration (not 0).
  virtual void UpdatePosition(int t, int duration);

  int start_x_ = 0;
  int start_y_ = 0;
  int end_x_ = 0;
  int end_y_ = 0;

 private:
  int* PositionField(std::string_view name);
  int start_level_ = 255;
  int end_level_ = 255;
};

// "circular_motion_widget": the move on an arc about ("centerx", "centery"; integers, 0,
// read as the positions are), turning the short way across the left (180 degrees) when the
// two points lie on either side of the horizontal axis through the centre.
class TCircularMotionWidget : public TMoveWidget {
 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void UpdatePosition(int t, int duration) override;

 private:
  int center_x_ = 0;
  int center_y_ = 0;
};

}  // namespace qm
