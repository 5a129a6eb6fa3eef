#pragma once

// The appearance effects: TAppearanceEffect (a decorator with a duration and a state, the
// base of every effect) and TFunctionAppearanceEffect ("func_appearance_effect": the
// snapshot goes to a property, its function animates the rest).

#include <memory>
#include <string>

#include "engine/objects/param_collection.h"
#include "widgets/appearance_effects.h"
#include "widgets/core/decorate_widget.h"

namespace qm {

// Storage keys, after the decorator's:
//   "durationtime"  integer ms  0   the effect finishes when its clock reaches it (saved always)
//   child "sounds"  "sound_effect" plays at every start
// Properties "durationtime" and "state" (-1 never started, 0 running, 1 finished), then each
// parameter given to Start under its own name, then the decorator's names.
class TAppearanceEffect : public TBehaviourWidget, public virtual IAppearanceEffect {
 public:
  void Initialize() override;
  // The decorator's restart, then running.
  void Restart() override;

  // IAppearanceEffect
  void Start(const SurfacePtr& image, const ParamCollectionPtr& params) override;
  int GetState() override { return state_; }
  void SetState(int value) override { state_ = value; }

  int GetDuration() const { return duration_; }

 protected:
  // Receives the snapshot at every start; nothing here.
  virtual void SetSourceImage(const SurfacePtr& image);
  // The decorator's tick, then finished once the clock is at or past the duration.
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::int32_t state_ = kEffectNeverStarted;
  std::int32_t duration_ = 0;
  ParamCollectionPtr start_params_;
};

// "func_appearance_effect", storage keys after the effect's:
//   "surfaceparamname"  string  ""  the property that receives the snapshot; usually a path
//                                   to a surface widget inside ("pic/surface"), or an extra
//                                   parameter
class TFunctionAppearanceEffect : public TAppearanceEffect {
 protected:
  void SetSourceImage(const SurfacePtr& image) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string surface_param_name_;
};

}  // namespace qm
