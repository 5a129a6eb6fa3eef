/*
 * Waits for the clock to pass 0, then rewinds it and fills the owner's window with one batch of
 * randomly placed widgets.
 */
#include "scripting/scenarios/test_scenario.h"

#include <string>

#include "engine/core/random.h"
#include "widgets/widget_collection.h"
#include "widgets/widget_owner.h"
#include "widgets/window.h"

namespace qm {
namespace {

constexpr int kWidgetsMade = 100;
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

}  // namespace

void TTestScenario::AdvanceTime(int elapsed_ms) {
  TScenario::AdvanceTime(elapsed_ms);
  if (GetCurrentTime() <= 0) return;
  Pause();
  // Left above 0, the clock would let the next tick make another batch. After the rewind it has to
  // pass 0 again, and that batch starts at "butterfly101".
  SetCurrentTime(0);
  const WidgetOwnerPtr owner = GetOwner();
  const WindowPtr window = owner ? owner->GetWindow() : nullptr;
  const WidgetCollectionPtr widgets = window ? window->GetWidgets() : nullptr;
  for (int i = 0; i < kWidgetsMade; ++i) {
    ++made_;
    const auto params = CreateObject<TParamCollection>();
    params->SetParam("name", Variant("butterfly" + std::to_string(made_)));
    params->SetParam("left", Variant(RandomInt(kScreenWidth)));
    params->SetParam("top", Variant(RandomInt(kScreenHeight)));
    // Without an owner nothing is built, yet the count has already moved on, so those numbers are
    // skipped.
    if (!owner) continue;
    const WidgetPtr widget = owner->CreateWidgetFromFactory("Butterfly", params);
    if (widget && widgets) widgets->AddWidget(widget);
  }
}

}  // namespace qm
