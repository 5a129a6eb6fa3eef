#pragma once

// "appearance_effects": the named effects a group can run, one at a time.

#include <memory>

#include "widgets/appearance_effects.h"
#include "widgets/core/group_widget.h"

namespace qm {

// Storage keys are the group's; the effects are its children, each named. Loading makes the
// collection visible and hides and pauses every effect, whatever the data says. Property
// "state" (-1 nothing started yet, 0 an effect running, 1 finished) reads and writes as
// GetState and SetState. When the current effect's own "state" leaves 0 the collection drops
// it at the end of its tick (hidden, paused), so a finished effect never shows again.
class TAppearanceEffectCollection : public TVisualGroupWidget, public virtual IAppearanceEffects {
 public:
  void Initialize() override;
  // The current effect is dropped first.
  void Detach() override;

  // IAppearanceEffects
  bool HasEffect(std::string_view name) override;
  void StartEffect(std::string_view name, const SurfacePtr& image, const ParamCollectionPtr& params) override;
  int GetState() override { return state_; }
  void SetState(int value) override;
  void AdvanceEffects(int elapsed_ms) override { AdvanceTime(elapsed_ms); }

  const AppearanceEffectPtr& GetCurrentEffect() const { return current_; }

 protected:
  // The group's clock pass, then the current effect's state becomes the collection's.
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;

 private:
  void DropCurrent();

  std::int32_t state_ = kEffectNeverStarted;
  AppearanceEffectPtr current_;
};

}  // namespace qm
