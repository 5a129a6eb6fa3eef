/*
 * Plays a transition by showing child widgets one at a time. The base class keeps the two surfaces
 * and the duration; each clock step turns the elapsed time into a frame index, and ShowFrame swaps
 * the visible child. A frame receives the surfaces just before it is shown.
 */
#include "widgets/effects/transition_effect.h"

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

// [SECTION] TTransitionEffectWdiget

void TTransitionEffectWdiget::LoadData(const HierStoragePtr& storage) {
  TVisualGroupWidget::LoadData(storage);
  duration_ = ReadStorageInt(storage, "durationtime", 0);
  // Hiding follows the group's load so that it covers the children read there; ShowFrame later
  // hides only the one child it showed itself.
  for (int i = 0; i < Children()->GetCount(); ++i) Children()->WidgetAt(i)->Show(false);
}

void TTransitionEffectWdiget::SaveData(const HierStoragePtr& storage) {
  TVisualGroupWidget::SaveData(storage);
  WriteStorageInt(storage, "durationtime", duration_);
}

void TTransitionEffectWdiget::DoGetProperty(std::string_view name, Variant& value) {
  TVisualGroupWidget::DoGetProperty(name, value);
  if (name == "surface1") value = Variant(surface1_);
  else if (name == "surface2") value = Variant(surface2_);
  else if (name == "durationtime") value = Variant(duration_);
}

void TTransitionEffectWdiget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "surface1") {
    surface1_ = value.AsInterface<ISurface>();
  } else if (name == "surface2") {
    surface2_ = value.AsInterface<ISurface>();
  } else if (name == "durationtime") {
    if (const auto v = PropertyInt(value)) duration_ = *v;
  } else {
    TVisualGroupWidget::DoSetProperty(name, value);
  }
}

// [SECTION] TSequienceTransitionEffectWdiget

void TSequienceTransitionEffectWdiget::Initialize() {
  TTransitionEffectWdiget::Initialize();
  // -1 matches no child, so frame 0 is not mistaken for one already shown.
  current_frame_ = -1;
}

void TSequienceTransitionEffectWdiget::AdvanceTime(int elapsed_ms) {
  TTransitionEffectWdiget::AdvanceTime(elapsed_ms);
  const int count = GetFrameCount();
  if (count > 0 && GetDuration() > 0) {
    // With 4 frames over 1000 ms, 300 ms gives 1.2 and frame 1; 900 ms gives 3.6 and index 4, past
    // the last child or, with "cycle", frame 0 again.
    ShowFrame(RoundToInt(static_cast<double>(count) * GetCurrentTime() / GetDuration()));
  }
}

void TSequienceTransitionEffectWdiget::ShowFrame(int index) {
  const int count = GetFrameCount();
  const Variant cycle = GetPropertyDef("cycle", Variant("no"));
  if (count > 0 && cycle.IsString() && cycle.AsString() == "yes") index %= count;
  // An unchanged index ends here, so surfaces set while a frame is up reach the next frame shown,
  // not this one.
  if (index == current_frame_) return;
  if (const WidgetPtr shown = Children()->GetWidgetByIndex(current_frame_)) shown->Show(false);
  current_frame_ = index;
  if (const WidgetPtr frame = Children()->GetWidgetByIndex(index)) {
    frame->SetProperty("surface1", Variant(GetSurface1()));
    frame->SetProperty("surface2", Variant(GetSurface2()));
    frame->Show(true);
  }
}

}  // namespace qm
