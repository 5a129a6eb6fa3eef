/*
 * Runs one child effect at a time and mirrors its state. StartEffect ends the running effect, then
 * shows and starts the named child; AdvanceTime ticks the children, copies the current effect's
 * state and drops the effect once that is no longer running. Hiding goes through DropCurrent,
 * whether the end comes from a tick or from SetState.
 */
#include "widgets/effects/appearance_effect_collection.h"

#include "widgets/core/widget_values.h"

namespace qm {

void TAppearanceEffectCollection::Initialize() {
  TVisualGroupWidget::Initialize();
  state_ = kEffectNeverStarted;
}

void TAppearanceEffectCollection::LoadData(const HierStoragePtr& storage) {
  TVisualGroupWidget::LoadData(storage);
  SetVisible(true);
  for (int i = 0; i < Children()->GetCount(); ++i) Children()->WidgetAt(i)->Show(false);
}

void TAppearanceEffectCollection::Detach() {
  current_.reset();
  TVisualGroupWidget::Detach();
}

bool TAppearanceEffectCollection::HasEffect(std::string_view name) {
  // Looks at the name only: a child that is not an effect is reported too, though StartEffect will
  // not run it.
  return Children()->GetWidgetByName(name) != nullptr;
}

void TAppearanceEffectCollection::StartEffect(std::string_view name, const SurfacePtr& image,
                                              const ParamCollectionPtr& params) {
  // Done before the lookup, so an unknown name still ends the running effect and leaves the state
  // finished.
  SetState(kEffectFinished);
  AppearanceEffectPtr effect = std::dynamic_pointer_cast<IAppearanceEffect>(Children()->GetWidgetByName(name));
  if (!effect) return;
  current_ = effect;
  state_ = kEffectRunning;
  effect->Show(true);
  effect->Start(image, params);
  state_ = effect->GetState();
}

void TAppearanceEffectCollection::SetState(int value) {
  if (value == state_) return;
  // Other values only change the number: writing 0 with no current effect turns into finished at
  // the next tick.
  state_ = value;
  if (value == kEffectFinished) DropCurrent();
}

void TAppearanceEffectCollection::DropCurrent() {
  // current_ is emptied before the effect is hidden, so code reached from Show no longer finds it
  // there, while the local pointer keeps the effect alive.
  const AppearanceEffectPtr effect = std::move(current_);
  current_.reset();
  if (effect) effect->Show(false);
}

void TAppearanceEffectCollection::AdvanceTime(int elapsed_ms) {
  TVisualGroupWidget::AdvanceTime(elapsed_ms);
  if (state_ != kEffectRunning) return;
  // A missing effect, or a state that is empty or not a number, counts as finished, so the
  // collection can't stay running for ever on it.
  int state = kEffectFinished;
  if (current_) {
    const Variant value = current_->GetProperty("state");
    if (!value.IsEmpty() && !(value.IsString() && value.AsString().empty())) {
      state = PropertyInt(value).value_or(kEffectFinished);
    }
  }
  // An effect that is no longer running leaves the screen with the tick that ended it.
  state_ = state;
  if (state != kEffectRunning) DropCurrent();
}

void TAppearanceEffectCollection::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "state") value = Variant(state_);
  else TVisualGroupWidget::DoGetProperty(name, value);
}

void TAppearanceEffectCollection::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "state") {
    if (const auto v = PropertyInt(value)) SetState(*v);
  } else {
    TVisualGroupWidget::DoSetProperty(name, value);
  }
}

}  // namespace qm
