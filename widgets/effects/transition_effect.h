#pragma once

// Transitions between two pictures: TTransitionEffectWdiget (the two surfaces and a
// duration) and TSequienceTransitionEffectWdiget ("sequience_transition_effect": its
// children are the frames, shown one after another through the duration).

#include "widgets/core/group_widget.h"

namespace qm {

// Storage keys, after the group's:
//   "durationtime"  integer ms  0  length of the transition (saved always)
// Properties "surface1" and "surface2" (the pictures it runs from and to; a value that is no
// surface gives none) and "durationtime". Loading hides and pauses every child.
class TTransitionEffectWdiget : public TVisualGroupWidget {
 public:
  const SurfacePtr& GetSurface1() const { return surface1_; }
  const SurfacePtr& GetSurface2() const { return surface2_; }
  int GetDuration() const { return duration_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  SurfacePtr surface1_;
  SurfacePtr surface2_;
  std::int32_t duration_ = 0;
};

// "sequience_transition_effect": with N children and duration D, the clock T shows child
// Round(N x T / D), so the first and the last frame last half as long as the others; past
// the last child nothing shows, unless the property "cycle" (usually an extra parameter) is
// exactly "yes", which starts over. The frame shown gets "surface1" and "surface2" first.
// A duration of 0 never changes the frame.
class TSequienceTransitionEffectWdiget : public TTransitionEffectWdiget {
 public:
  void Initialize() override;
  // Hides and pauses the frame shown, then shows frame Index (none when out of range).
  void ShowFrame(int index);
  int GetFrameCount() { return Children()->GetCount(); }
  int GetCurrentFrame() const { return current_frame_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;

 private:
  std::int32_t current_frame_ = -1;
};

}  // namespace qm
