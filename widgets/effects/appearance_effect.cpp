/*
 * Gives a widget a timed run with a state that others can poll. Start hands over the snapshot,
 * keeps the parameters and calls Restart, which sets the state to running; each tick then compares
 * the clock with the duration and sets it to finished. The property methods put the effect's own
 * names first, then the start parameters, then the decorator's. The function variant only adds
 * where the snapshot goes.
 */
#include "widgets/effects/appearance_effect.h"

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TAppearanceEffect::Initialize() {
  TBehaviourWidget::Initialize();
  state_ = kEffectNeverStarted;
}

void TAppearanceEffect::Restart() {
  TBehaviourWidget::Restart();
  state_ = kEffectRunning;
}

void TAppearanceEffect::Start(const SurfacePtr& image, const ParamCollectionPtr& params) {
  PlaySound("sound_effect", false, 0, 0);
  SetSourceImage(image);
  // DoSetProperty writes into these parameters, so the effect works on a clone rather than on the
  // caller's collection. A null argument keeps those of the previous start.
  if (params) start_params_ = CloneParamCollection(params);
  Restart();
}

void TAppearanceEffect::SetSourceImage(const SurfacePtr&) {}

void TAppearanceEffect::AdvanceTime(int elapsed_ms) {
  TBehaviourWidget::AdvanceTime(elapsed_ms);
  // Nothing here sets the state back to running, so writing 0 to "state" after the duration lasts
  // only until the next tick.
  if (GetCurrentTime() >= duration_) state_ = kEffectFinished;
}

void TAppearanceEffect::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "durationtime") {
    value = Variant(duration_);
  } else if (name == "state") {
    // A start parameter called "state" or "durationtime" can't be reached by name, as these
    // branches come first.
    value = Variant(state_);
  } else if (const ParamPtr param = start_params_ ? start_params_->FindParam(name) : nullptr) {
    value = param->GetValue();
  } else {
    TBehaviourWidget::DoGetProperty(name, value);
  }
}

void TAppearanceEffect::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "durationtime") {
    if (const auto v = PropertyInt(value)) duration_ = *v;
  } else if (name == "state") {
    if (const auto v = PropertyInt(value)) state_ = *v;
  } else if (const ParamPtr param = start_params_ ? start_params_->FindParam(name) : nullptr) {
    param->SetValue(value);
  } else {
    TBehaviourWidget::DoSetProperty(name, value);
  }
}

void TAppearanceEffect::LoadData(const HierStoragePtr& storage) {
  TBehaviourWidget::LoadData(storage);
  duration_ = ReadStorageInt(storage, "durationtime", 0);
}

void TAppearanceEffect::SaveData(const HierStoragePtr& storage) {
  TBehaviourWidget::SaveData(storage);
  WriteStorageInt(storage, "durationtime", duration_);
}

void TFunctionAppearanceEffect::SetSourceImage(const SurfacePtr& image) {
  // With no name configured the snapshot is dropped.
  if (!surface_param_name_.empty()) SetProperty(surface_param_name_, Variant(image));
}

void TFunctionAppearanceEffect::LoadData(const HierStoragePtr& storage) {
  TAppearanceEffect::LoadData(storage);
  surface_param_name_ = ReadStorageString(storage, "surfaceparamname", "");
}

void TFunctionAppearanceEffect::SaveData(const HierStoragePtr& storage) {
  TAppearanceEffect::SaveData(storage);
  WriteStorageString(storage, "surfaceparamname", surface_param_name_, !surface_param_name_.empty());
}

}  // namespace qm
