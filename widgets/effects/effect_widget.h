#pragma once

// Groups that run appearance effects in place of themselves: TAbstractEffectWdiget (a
// snapshot of the group handed to a named effect, shown and measured while it runs) and
// TAppearanceEffectWdiget ("appearance_effect_widget", the root of every game screen: its
// "show_effect" and "hide_effect" run on every change of visibility).

#include <memory>
#include <string>

#include "widgets/core/group_widget.h"
#include "widgets/effects/appearance_effect_collection.h"

namespace qm {

// Storage keys, after the group's:
//   child "effects"        the effects it can run: an "appearance_effects" collection whose
//                          "widgets" are the named effects
//   "enable_effects"       yes/no  yes  effects may start (saved when no)
//   "skip_process_mouse"   yes/no  yes  no mouse input while an effect applies (saved when no)
// Properties "enable_effects", "skip_process_mouse", "applyingeffect" (read only) and
// "effect_state" (the collection's "state"; Null without effects). While an effect applies
// the group's own clock and children stand still; its drawing, bounds and screen-to-local
// mapping are the effect's.
class TAbstractEffectWdiget : public TVisualGroupWidget {
 public:
  void ClearContents() override;

  // IWidget
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;
  TRect GetBoundsRect() override;
  bool IsMouseStop() override;
  void UpdateFrame(bool force_old, bool force_new) override;
  // IWidgetOwner
  TPoint ScreenToLocal(const TPoint& point) override;

  // Finishes a running effect, then starts Name from a snapshot of the group when effects
  // are on, the group is attached and the collection has Name.
  void StartEffect(std::string_view name);
  void FinishEffect();
  bool IsApplying() const { return applying_; }
  const std::shared_ptr<TAppearanceEffectCollection>& GetEffects() const { return effects_; }

 protected:
  // After every StartEffect; Applying tells whether the effect runs.
  virtual void EffectStarted(const std::string& name, bool applying);
  // After an applied effect ended, was finished or was replaced.
  virtual void EffectFinished(const std::string& name);

  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TAppearanceEffectCollection> effects_;
  std::string current_effect_;
  double offset_x_ = 0;
  double offset_y_ = 0;
  bool applying_ = false;
  bool enable_effects_ = true;
  bool skip_mouse_ = true;
  bool force_update_ = false;
};

// "appearance_effect_widget": showing makes it visible at once and plays "show_effect";
// hiding plays "hide_effect" and keeps it visible until that ends. Without the effect, with
// effects off or without an owner the change is immediate. Reversing the visibility while an
// effect runs finishes that effect first; hiding twice ends the hide at once.
class TAppearanceEffectWdiget : public TAbstractEffectWdiget {
 public:
  void SetVisible(bool value) override;

 protected:
  void EffectStarted(const std::string& name, bool applying) override;
  void EffectFinished(const std::string& name) override;
  void LoadData(const HierStoragePtr& storage) override;

 private:
  bool target_visible_ = false;
};

}  // namespace qm
