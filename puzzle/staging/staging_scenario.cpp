/*
 * Finds the board's widgets from the control that started a scenario, then fades, slides and
 * builds them. Slides work in two steps: NoteSlideIn or NoteSlideOut records where the panels
 * stand, and later progress calls place them between that start and their targets. Both refill the
 * same list, so a new slide replaces the previous one. The fade in likewise needs FindBlackout and
 * NoteBlackoutLevel first. Missing widgets are skipped, so a scenario still runs on a screen that
 * lacks some of them.
 */
#include "puzzle/staging/staging_scenario.h"

#include <array>
#include <string>

#include "engine/core/abstract_object.h"
#include "engine/objects/param_collection.h"
#include "puzzle/game_codes.h"
#include "puzzle/staging/staging_timing.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget_collection.h"

namespace qm {
namespace {

// The panels found from the control, in the order they are noted.
constexpr std::array<std::string_view, 6> kControlPanels = {"timer",        "nonogram_panel", "errors",
                                                            "image_select", "image_hammer",   "button_menu"};

double FloatOf(const Variant& value, double def) { return PropertyFloat(value).value_or(def); }

}  // namespace

// [SECTION] Panels

void TPanelSlide::AddLeft(const WidgetPtr& widget, double target) {
  // The start is read at this moment, so a panel must already stand where its slide begins.
  if (widget) panels_.push_back({widget, true, widget->GetAnchorLeft(), target});
}

void TPanelSlide::AddTop(const WidgetPtr& widget, double target) {
  if (widget) panels_.push_back({widget, false, widget->GetAnchorTop(), target});
}

// Each position is computed from the noted start, not from the current one, so repeated calls do
// not add up. A panel noted at 200 with target 1024 stands at 612 when progress is 0.5.
void TPanelSlide::Apply(double progress) const {
  for (const TPanel& panel : panels_) {
    const WidgetPtr widget = panel.widget.lock();
    // The list holds its widgets weakly; one destroyed during the slide is passed over.
    if (!widget) continue;
    const double position = SlidePosition(panel.start, panel.target, progress);
    if (panel.left) {
      widget->SetAnchorLeft(position);
    } else {
      widget->SetAnchorTop(position);
    }
  }
}

// [SECTION] Helpers

void SetWidgetVisible(const WidgetPtr& widget, bool visible) {
  if (widget) widget->SetVisible(visible);
}

void SetWidgetPaused(const WidgetPtr& widget, bool paused) {
  if (widget) widget->SetPaused(paused);
}

// [SECTION] Scenario

void TStagingScenario::Detach() {
  // These members share ownership of their widgets, so they are released here rather than kept
  // until the scenario itself is destroyed.
  blackout_.reset();
  board_cells_.reset();
  board_digits_.reset();
  timer_.reset();
  slide_.Clear();
  TControlStateScenario::Detach();
}

WidgetPtr TStagingScenario::FromControl(std::string_view path) const {
  const WidgetPtr control = ControlGame();
  return control ? control->FindWidget(path) : nullptr;
}

WidgetPtr TStagingScenario::FromScreen(std::string_view path) const {
  const WidgetPtr control = ControlGame();
  const WidgetOwnerPtr owner = control ? control->GetOwner() : nullptr;
  return owner ? owner->FindWidget(path) : nullptr;
}

WidgetPtr TStagingScenario::OwnCells() { return FindChild("cells"); }

int TStagingScenario::OwnInt(std::string_view name) { return PropertyInt(GetProperty(name)).value_or(0); }

double TStagingScenario::OwnFloat(std::string_view name) { return FloatOf(GetProperty(name), 0); }

void TStagingScenario::Finish() {
  // The local pointer keeps the control alive until Notify returns.
  if (const WidgetPtr control = ControlGame()) {
    auto params = CreateObject<TParamCollection>();
    params->SetParam("scenario_to_finalize", Variant(GetName()));
    control->Notify(NotifyScenarioFinished, params);
  }
  SetDead(true);
}

void TStagingScenario::FindBlackout() { blackout_ = FromControl("../bg_group/blackout"); }

void TStagingScenario::NoteBlackoutLevel() {
  if (blackout_) noted_blackout_level_ = blackout_->GetTransparentLevel();
}

// Adds to the noted level rather than the current one, so calling it on every update does not
// compound the fade.
void TStagingScenario::FadeBlackoutIn(double progress) {
  if (blackout_) blackout_->SetTransparentLevel(FadeInLevel(noted_blackout_level_, progress));
}

// Runs down from 255 whatever level was noted, so it needs FindBlackout but not NoteBlackoutLevel.
void TStagingScenario::FadeBlackoutOut(double progress) {
  if (blackout_) blackout_->SetTransparentLevel(FadeOutLevel(progress));
}

void TStagingScenario::NoteSlideIn() {
  slide_.Clear();
  // A panel without a readable target property gets its current anchor as target and so stays put.
  // The 0.0 for nil is not used, because AddLeft skips nil.
  const auto own_target = [](const WidgetPtr& widget, std::string_view name) {
    return widget ? FloatOf(widget->GetProperty(name), widget->GetAnchorLeft()) : 0.0;
  };
  for (const std::string_view name : kControlPanels) {
    const WidgetPtr panel = FromControl(name);
    slide_.AddLeft(panel, own_target(panel, "init_x"));
  }
  const WidgetPtr hints = FromScreen("hint_buttons");
  slide_.AddLeft(hints, own_target(hints, "init_x"));
  const WidgetPtr frame = FromScreen("control_tools/frame");
  slide_.AddLeft(frame, own_target(frame, "arrow_x"));
  // "points" is the one panel here that moves vertically, so it reads and falls back on its top
  // anchor.
  if (const WidgetPtr points = FromControl("points")) {
    slide_.AddTop(points, FloatOf(points->GetProperty("init_y"), points->GetAnchorTop()));
  }
}

void TStagingScenario::NoteSlideOut() {
  slide_.Clear();
  // The target is the same for each of these panels, so they cover different distances in the same
  // time and meet at one left anchor.
  for (const std::string_view name : kControlPanels) slide_.AddLeft(FromControl(name), kSlideOutLeft);
  slide_.AddLeft(FromScreen("control_tools/frame"), kSlideOutLeft);
  slide_.AddLeft(FromScreen("hint_buttons"), kSlideOutLeft);
  slide_.AddTop(FromControl("points"), kSlideOutPointsTop);
}

// Works in two passes: first it builds a cell at the position of each board cell, then it spreads
// the start times over what the own group holds.
int TStagingScenario::BuildAppearanceCells(const WidgetPtr& board_cells, int rows, int cols) {
  const WidgetPtr own = OwnCells();
  const WidgetCollectionPtr own_children = own ? own->GetChildren() : nullptr;
  const WidgetCollectionPtr cells = board_cells ? board_cells->GetChildren() : nullptr;
  if (cells && own_children) {
    const std::string name = "appearance_cell" + std::to_string(rows) + "_" + std::to_string(cols);
    for (int i = 0; i < cells->GetCount(); ++i) {
      const WidgetPtr cell = cells->GetWidgetByIndex(i);
      if (!cell) continue;
      auto params = CreateObject<TParamCollection>();
      // The name joins row and column, so the cell at row 2, column 3 becomes "2_3".
      params->SetParam("name", Variant(cell->GetProperty("row").AsString() + "_" + cell->GetProperty("col").AsString()));
      params->SetParam("anchor_left", Variant(cell->GetAnchorLeft()));
      params->SetParam("anchor_top", Variant(cell->GetAnchorTop()));
      if (const WidgetPtr built = CreateWidgetFromFactory(name, params)) own_children->AddWidget(built);
    }
  }
  // Counted after building, so cells the factory did not deliver leave no gap, while children
  // already in the group take part. The returned length follows the rounded step: 100 cells give
  // 15 ms and 1500 ms, 225 cells give 7 ms and 1575 ms.
  const int count = own_children ? own_children->GetCount() : 0;
  const int step = AppearanceStepMs(count);
  for (int i = 0; i < count; ++i) {
    if (const WidgetPtr child = own_children->GetWidgetByIndex(i)) child->SetProperty("currenttime", Variant(-(i + 1) * step));
  }
  return count * step;
}

void TStagingScenario::PlayFinalAnimations(const WidgetPtr& board_cells, bool duration_of_first_full) {
  const WidgetCollectionPtr cells = board_cells ? board_cells->GetChildren() : nullptr;
  if (!cells) return;
  const int count = cells->GetCount();
  int duration = 0;
  for (int i = 0; i < count; ++i) {
    const WidgetPtr cell = cells->GetWidgetByIndex(i);
    // With the flag set, the search runs on to the first full cell, and the duration stays 0 if
    // there is none. Without it, the loop ends at index 0 even when that cell is nil.
    if (duration_of_first_full && (!cell || cell->GetProperty("state").AsString() != "full")) continue;
    if (cell) duration = PropertyInt(cell->GetProperty("final_animation_duration")).value_or(0);
    break;
  }
  const int step = FinalAnimationStepMs(duration, count);
  // The index counts empty and nil cells too, so a full cell's delay follows its place in the
  // list. Cells in a state other than "empty" or "full" are left untouched.
  for (int i = 0; i < count; ++i) {
    const WidgetPtr cell = cells->GetWidgetByIndex(i);
    if (!cell) continue;
    const std::string state = cell->GetProperty("state").AsString();
    if (state == "empty") {
      cell->SetVisible(false);
    } else if (state == "full") {
      cell->SetProperty("play_final_animation", Variant(i * step));
    }
  }
}

}  // namespace qm
