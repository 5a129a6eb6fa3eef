/*
 * Keeps the cell's state as text and shows the child whose name equals it. Writes to "state" go
 * through SetState to ShowLooks, while a delayed change waits in state_to_set_ until AdvanceTime
 * writes it through the same property. The final animation stands apart: it swaps the full look
 * for its own child and leaves the state as it was.
 */
#include "puzzle/board/quillamore_cell.h"

#include <array>

namespace qm {
namespace {

constexpr std::string_view kFinalAnimation = "final_animation";
constexpr std::array<std::string_view, 3> kLooks = {kCellClosed, kCellFull, kCellEmpty};

}  // namespace

void TQuillamoreCell::Initialize() {
  TAppearanceEffectWdiget::Initialize();
  state_to_set_.clear();
}

void TQuillamoreCell::SetOwner(const WidgetOwnerPtr& owner) {
  TAppearanceEffectWdiget::SetOwner(owner);
  // The data show the closed look at first; the children stay as they are.
  state_ = kCellClosed;
}

void TQuillamoreCell::AdvanceTime(int elapsed_ms) {
  TAppearanceEffectWdiget::AdvanceTime(elapsed_ms);
  // The waiting text is kept after use; comparing it with state_ stops it from being written again
  // on each tick.
  if (GetCurrentTime() >= 0 && !state_to_set_.empty() && state_to_set_ != state_) {
    SetProperty("state", Variant(state_to_set_));
  }
}

void TQuillamoreCell::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "state") {
    value = Variant(state_);
  } else if (name == "state_to_set") {
    value = Variant(state_to_set_);
  } else if (name == "final_animation_duration") {
    const WidgetPtr animation = FindChild(kFinalAnimation);
    value = animation ? animation->GetProperty("animationtime") : Variant(0);
  } else {
    TAppearanceEffectWdiget::DoGetProperty(name, value);
  }
}

void TQuillamoreCell::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "state") {
    SetState(value.AsString());
  } else if (name == "state_to_set") {
    state_to_set_ = value.AsString();
  } else if (name == "highlight") {
    if (state_ != kCellClosed) return;
    if (const WidgetPtr closed = FindChild(kCellClosed)) {
      closed->SetProperty("highlight", Variant(value.AsString() == "yes"));
    }
  } else if (name == "play_final_animation") {
    if (const WidgetPtr animation = FindChild(kFinalAnimation)) {
      animation->SetVisible(true);
      animation->Restart();
      // Written after Restart, so the caller's start time is the last one the animation gets.
      animation->SetProperty("currenttime", value);
    }
    if (const WidgetPtr full = FindChild(kCellFull)) full->SetVisible(false);
  } else {
    TAppearanceEffectWdiget::DoSetProperty(name, value);
  }
}

void TQuillamoreCell::SetState(const std::string& state) {
  // Without this return, writing "full" to a full cell would replay its opening animation.
  if (state == state_) return;
  state_ = state;
  ShowLooks();
}

void TQuillamoreCell::ShowLooks() {
  for (const std::string_view look : kLooks) {
    // A state that names no look, such as "invisible", matches none of the three and hides them
    // all.
    if (const WidgetPtr child = FindChild(look)) child->SetVisible(state_ == look);
  }
  // The opening animation plays each time the cell opens.
  const WidgetPtr full = FindChild(kCellFull);
  if (full && full->IsVisible()) full->Restart();
}

}  // namespace qm
