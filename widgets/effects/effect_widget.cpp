/*
 * Lets a collection of effects stand in for a group while one of them runs. StartEffect takes a
 * snapshot of the group and hands it to the effect; from then on ticks, drawing and bounds go to
 * the collection until AdvanceTime sees it stop and calls FinishEffect. Both ends report to the
 * hooks EffectStarted and EffectFinished. The second class uses those hooks to turn a change of
 * visibility into a show or hide effect and to settle the visible flag at the right moment.
 */
#include "widgets/effects/effect_widget.h"

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {
namespace {

constexpr std::string_view kShowEffect = "show_effect";
constexpr std::string_view kHideEffect = "hide_effect";

}  // namespace

// [SECTION] Storage and attachment

void TAbstractEffectWdiget::LoadData(const HierStoragePtr& storage) {
  TVisualGroupWidget::LoadData(storage);
  if (storage->GetChildCount("effects") > 0) {
    // Effects are widgets that may hold effects of their own, so the depth guard has to live
    // through the nested load. When it refuses, effects_ is left as it was.
    TWidgetLoadDepth depth;
    if (depth.Allowed()) effects_ = CreateAndLoadFromChild<TAppearanceEffectCollection>(storage, "effects");
  }
  enable_effects_ = ReadStorageBool(storage, "enable_effects", true);
  skip_mouse_ = ReadStorageBool(storage, "skip_process_mouse", true);
}

void TAbstractEffectWdiget::SaveData(const HierStoragePtr& storage) {
  TVisualGroupWidget::SaveData(storage);
  if (effects_) SavePersistentToChild(effects_, storage, "effects");
  WriteStorageBool(storage, "enable_effects", enable_effects_, !enable_effects_);
  WriteStorageBool(storage, "skip_process_mouse", skip_mouse_, !skip_mouse_);
}

void TAbstractEffectWdiget::ClearContents() {
  if (effects_) effects_->Detach();
  effects_.reset();
  // Draw and AdvanceTime use effects_ unchecked while applying_ is true, so the flag has to fall
  // together with the pointer.
  applying_ = false;
  current_effect_.clear();
  TVisualGroupWidget::ClearContents();
}

void TAbstractEffectWdiget::SetOwner(const WidgetOwnerPtr& owner) {
  TVisualGroupWidget::SetOwner(owner);
  // The collection is not one of the group's children, so attaching, detaching and frame updates
  // are passed on to it by hand.
  if (effects_) effects_->SetOwner(SelfAsOwner());
}

void TAbstractEffectWdiget::Detach() {
  if (effects_) effects_->Detach();
  TVisualGroupWidget::Detach();
}

// [SECTION] Running effects

void TAbstractEffectWdiget::StartEffect(std::string_view name) {
  // The old effect ends first, with its hook, so that the bounds and the image below are the
  // group's own and not the effect's.
  if (applying_) FinishEffect();
  if (enable_effects_ && HasOwner() && effects_ && effects_->HasEffect(name)) {
    const TRect bounds = GetBoundsRect();
    // Keeps the distance from the anchor to the real top left corner, where the snapshot belongs.
    // With the anchor at 100 and content starting at 90 it is -10, and GetBoundsRect later puts
    // the effect's 0 at 100 - 10 = 90.
    offset_x_ = bounds.Left - GetAnchorLeft();
    offset_y_ = bounds.Top - GetAnchorTop();
    const SurfacePtr snapshot = GetImage();
    effects_->StartEffect(name, snapshot, nullptr);
    // Read back because the effect may have ended during its own start.
    applying_ = effects_->GetState() == kEffectRunning;
  }
  if (applying_) {
    SetMoved();
    SetChanged(true);
    current_effect_ = name;
  }
  // Called even when nothing could run; the false flag lets a subclass finish its change at once.
  EffectStarted(std::string(name), applying_);
}

void TAbstractEffectWdiget::FinishEffect() {
  applying_ = false;
  SetMoved();
  SetChanged(true);
  // Makes the next UpdateFrame give the collection one more pass, forced for old and new, although
  // no effect applies any more.
  force_update_ = true;
  // The name is taken out before the hook runs, so an effect started from inside the hook keeps
  // its own name.
  const std::string name = std::move(current_effect_);
  current_effect_.clear();
  EffectFinished(name);
}

void TAbstractEffectWdiget::EffectStarted(const std::string&, bool) {}

void TAbstractEffectWdiget::EffectFinished(const std::string&) {}

void TAbstractEffectWdiget::AdvanceTime(int elapsed_ms) {
  if (!applying_) {
    TVisualGroupWidget::AdvanceTime(elapsed_ms);
    return;
  }
  SetAdvanced(true);
  effects_->AdvanceEffects(elapsed_ms);
  // applying_ is tested again because code run by the tick may have ended the effect or cleared
  // the contents; effects_ may be null in that case.
  if (applying_ && effects_->GetState() != kEffectRunning) FinishEffect();
}

// [SECTION] Standing in for the effect

void TAbstractEffectWdiget::Draw(const SurfacePtr& surface, int x, int y) {
  if (!applying_) {
    TVisualGroupWidget::Draw(surface, x, y);
    return;
  }
  effects_->Draw(surface, RoundToInt(effects_->GetAnchorLeft() + x + offset_x_),
                 RoundToInt(effects_->GetAnchorTop() + y + offset_y_));
}

TRect TAbstractEffectWdiget::GetBoundsRect() {
  if (!applying_ || !effects_) return TVisualGroupWidget::GetBoundsRect();
  const TRect bounds = effects_->GetBoundsRect();
  const int dx = RoundToInt(GetAnchorLeft() + offset_x_);
  const int dy = RoundToInt(GetAnchorTop() + offset_y_);
  return {bounds.Left + dx, bounds.Top + dy, bounds.Right + dx, bounds.Bottom + dy};
}

TPoint TAbstractEffectWdiget::ScreenToLocal(const TPoint& point) {
  const TPoint local = TVisualGroupWidget::ScreenToLocal(point);
  if (!applying_) return local;
  // Undoes the shift used for drawing: with an offset of -10, local 5 becomes 15 in the effect's
  // coordinates.
  return {local.X - RoundToInt(offset_x_), local.Y - RoundToInt(offset_y_)};
}

bool TAbstractEffectWdiget::IsMouseStop() {
  if (applying_ && skip_mouse_) return false;
  return TVisualGroupWidget::IsMouseStop();
}

void TAbstractEffectWdiget::UpdateFrame(bool force_old, bool force_new) {
  // While the effect applies the children neither tick nor draw, so their pass waits for the
  // forced one that ends the effect (the group is marked moved then).
  if (applying_) TVisualWidget::UpdateFrame(force_old, force_new);
  else TVisualGroupWidget::UpdateFrame(force_old, force_new);
  if (!effects_ || !(applying_ || force_update_)) return;
  effects_->UpdateFrame(force_old || force_update_, force_new || force_update_);
  // Merged rather than assigned, so an invalidation found by the group's own pass is not lost.
  rect_invalidated_ = rect_invalidated_ || effects_->IsRectInvalidated();
  force_update_ = false;
  // The effect may paint anywhere it likes, so a parent never skips drawing it.
  if (applying_) SetPaintRect(std::nullopt);
}

// [SECTION] Properties

void TAbstractEffectWdiget::DoGetProperty(std::string_view name, Variant& value) {
  // The group answers first and the names below then replace its value.
  TVisualGroupWidget::DoGetProperty(name, value);
  if (name == "applyingeffect") value = Variant(applying_);
  else if (name == "enable_effects") value = Variant(enable_effects_);
  else if (name == "skip_process_mouse") value = Variant(skip_mouse_);
  else if (name == "effect_state") value = effects_ ? Variant(effects_->GetState()) : Variant::MakeNull();
}

void TAbstractEffectWdiget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "enable_effects") {
    if (const auto v = PropertyBool(value)) enable_effects_ = *v;
  } else if (name == "skip_process_mouse") {
    if (const auto v = PropertyBool(value)) skip_mouse_ = *v;
  } else if (name == "applyingeffect" || name == "effect_state") {
    // Read-only.
  } else {
    TVisualGroupWidget::DoSetProperty(name, value);
  }
}

// [SECTION] TAppearanceEffectWdiget

void TAppearanceEffectWdiget::LoadData(const HierStoragePtr& storage) {
  TAbstractEffectWdiget::LoadData(storage);
  // Nothing is under way after a load, so target and actual visibility start out equal.
  target_visible_ = IsVisible();
}

void TAppearanceEffectWdiget::SetVisible(bool value) {
  if (!GetEffects()) {
    TAbstractEffectWdiget::SetVisible(value);
    return;
  }
  // The two differ while a hide effect runs, as the group is still visible then. Ending it hides
  // the group at once, so a call with true goes on to a fresh show effect and a call with false
  // has nothing left to do.
  if (IsApplying() && IsVisible() != target_visible_) FinishEffect();
  if (value == IsVisible()) return;
  target_visible_ = value;
  // Showing comes before StartEffect, so the snapshot is taken of a visible group. Hiding changes
  // nothing here; the flag falls in EffectFinished, or in EffectStarted when no effect could run.
  if (value) TAbstractEffectWdiget::SetVisible(true);
  StartEffect(value ? kShowEffect : kHideEffect);
}

void TAppearanceEffectWdiget::EffectStarted(const std::string& name, bool applying) {
  // Covers effects that are switched off or have no child of that name: visibility then changes
  // without a transition.
  if (!applying && (name == kShowEffect || name == kHideEffect)) TAbstractEffectWdiget::SetVisible(target_visible_);
}

void TAppearanceEffectWdiget::EffectFinished(const std::string& name) {
  // Calls the base version on purpose; this class's own SetVisible would start another effect.
  if (name == kShowEffect || name == kHideEffect) TAbstractEffectWdiget::SetVisible(target_visible_);
}

}  // namespace qm
