/*
 * Stages the opening, the closing and the rounds of a level as chains of named states. A state's
 * entry method usually sets up widgets and starts a timer, its update method moves the blackout
 * and the sliding panels by the share of time passed, and the chain goes on once the timer has run
 * out. Enter methods fetch the board's widgets through the control, and later states work on those
 * stored pointers. Each chain ends in Finish().
 */
#include "puzzle/staging/level_scenarios.h"

#include <string>

#include "engine/core/abstract_object.h"
#include "engine/objects/param_collection.h"
#include "puzzle/board/board_widgets.h"
#include "puzzle/staging/staging_timing.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget_collection.h"

// [SECTION] index
//   Opening        level and round start
//   End level      final animations, slide out
//   Failed level   falling cells, slide out
//   End round
//   Final picture

namespace qm {
namespace {

std::string StateOf(const WidgetPtr& cell) { return cell ? cell->GetProperty("state").AsString() : std::string(); }

// Each cell of Cells that passes Test hides.
template <class Test>
void HideCellsWhere(const WidgetPtr& cells, Test test) {
  const WidgetCollectionPtr children = cells ? cells->GetChildren() : nullptr;
  if (!children) return;
  for (int i = 0; i < children->GetCount(); ++i) {
    const WidgetPtr cell = children->GetWidgetByIndex(i);
    if (cell && test(cell)) cell->SetVisible(false);
  }
}

void HideFullCells(const WidgetPtr& cells) {
  HideCellsWhere(cells, [](const WidgetPtr& cell) { return StateOf(cell) == "full"; });
}

}  // namespace

// [SECTION] Opening

void TOpeningScenario::Initialize() {
  TStagingScenario::Initialize();
  // Each row gives a state, the state after it, the entry action, the test for moving on and,
  // last, the action repeated while the state runs.
  AddState("enter", "show_level_name", Member(&TOpeningScenario::Enter), Member(&TStateScenario::AlwaysTrue), nullptr,
           nullptr);
  AddState("show_level_name", "show_cells", Member(&TOpeningScenario::ShowLevelName),
           Member(&TStateScenario::TimerElapsed), nullptr, Member(&TOpeningScenario::UpdateLevelName));
  AddState("show_cells", "show_digits", Member(&TOpeningScenario::ShowCells), Member(&TStateScenario::TimerElapsed),
           nullptr, nullptr);
  AddState("show_digits", "exit", Member(&TOpeningScenario::ShowDigits), Member(&TStateScenario::TimerElapsed),
           nullptr, nullptr);
  AddState("exit", "", Member(&TOpeningScenario::Exit), Member(&TStateScenario::AlwaysTrue), nullptr, nullptr);
}

void TOpeningScenario::Enter(TState&) {
  if (!ControlGame()) return;
  // ShowLevelName and UpdateLevelName make this same test, so the fade and the slide run only when
  // the blackout was found and its level noted here.
  if (StagesPanels()) {
    FindBlackout();
    NoteBlackoutLevel();
  }
  board_cells_ = FromControl("grid/cells");
  board_digits_ = FromControl("grid/digits");
  timer_ = FromControl("timer");
  // The real cells stay hidden until Exit, because ShowCells plays separate appearance cells in
  // their place. The timer stands still just as long, so the opening costs no playing time.
  SetWidgetVisible(board_cells_, false);
  SetWidgetVisible(board_digits_, false);
  SetWidgetPaused(timer_, true);
  ClearWidgetGroup(OwnCells());
  cols_ = OwnInt("cols");
  rows_ = OwnInt("rows");
}

void TOpeningScenario::ShowLevelName(TState&) {
  // Zero is the fallback: if no title can be made, the state ends at once. Otherwise the title's
  // own "visualization_time" sets the length, so 1500 keeps the state for 1500 ms, and a value
  // that is not a number counts as 0.
  StartTimer(0);
  if (StagesPanels()) NoteSlideIn();
  auto params = CreateObject<TParamCollection>();
  params->SetParam("LevelName", GetProperty("LevelName"));
  if (const WidgetPtr title = CreateWidget(Self(), "text_visualization", params, false)) {
    title->SetProperty("InitVizualization", Variant("yes"));
    StartTimer(PropertyInt(title->GetProperty("visualization_time")).value_or(0));
  }
}

void TOpeningScenario::UpdateLevelName(TState&, int) {
  if (!StagesPanels()) return;
  // Fade and slide are worked out from the same two times, so they keep pace with each other.
  FadeBlackoutIn(StateProgress(TimeInState(), TimerDuration()));
  ApplySlide(SlideProgress(TimeInState(), TimerDuration()));
}

void TOpeningScenario::ShowCells(TState&) {
  StartTimer(0);
  // The builder returns how long its cells take to appear, and that becomes the length of this
  // state.
  StartTimer(BuildAppearanceCells(board_cells_, rows_, cols_));
}

void TOpeningScenario::ShowDigits(TState&) {
  StartTimer(kDigitsAppearanceMs);
  SetWidgetVisible(board_digits_, true);
}

void TOpeningScenario::Exit(TState&) {
  // The real cells are back before the timer runs again, so play starts on the full board.
  SetWidgetVisible(board_cells_, true);
  SetWidgetPaused(timer_, false);
  Finish();
}

// [SECTION] End level

void TScenarioEndLevel::Initialize() {
  TStagingScenario::Initialize();
  AddState("enter", "animate_cells", Member(&TScenarioEndLevel::Enter), Member(&TStateScenario::AlwaysTrue), nullptr,
           nullptr);
  AddState("animate_cells", "show_level_complete", Member(&TScenarioEndLevel::AnimateCells),
           Member(&TStateScenario::TimerElapsed), nullptr, nullptr);
  AddState("show_level_complete", "hide_cells", Member(&TScenarioEndLevel::ShowLevelComplete),
           Member(&TStateScenario::TimerElapsed), nullptr, Member(&TScenarioEndLevel::UpdateLevelComplete));
  // This state has no action and starts no timer; the full cells were already hidden on entry to
  // "show_level_complete".
  AddState("hide_cells", "exit", nullptr, Member(&TStateScenario::TimerElapsed), nullptr, nullptr);
  AddState("exit", "", Member(&TScenarioEndLevel::Exit), Member(&TStateScenario::AlwaysTrue), nullptr, nullptr);
}

void TScenarioEndLevel::Enter(TState&) {
  if (!ControlGame()) return;
  FindBlackout();
  board_cells_ = FromControl("grid/cells");
  timer_ = FromControl("timer");
  SetWidgetPaused(timer_, true);
}

void TScenarioEndLevel::AnimateCells(TState&) {
  // The animations only start here; the timer below gives them their time before the next state
  // hides the full cells.
  PlayFinalAnimations(board_cells_, true);
  StartTimer(kFinalAnimationsMs);
}

void TScenarioEndLevel::ShowLevelComplete(TState&) {
  // Noted on entry, before the first update applies the slide.
  NoteSlideOut();
  HideFullCells(board_cells_);
  StartTimer(kClosingSlideMs);
}

void TScenarioEndLevel::UpdateLevelComplete(TState&, int) {
  FadeBlackoutOut(StateProgress(TimeInState(), TimerDuration()));
  ApplySlide(SlideProgress(TimeInState(), TimerDuration()));
}

void TScenarioEndLevel::Exit(TState&) { Finish(); }

// [SECTION] Failed level

void TScenarioFailedLevel::Initialize() {
  TStagingScenario::Initialize();
  AddState("enter", "hide_cells", Member(&TScenarioFailedLevel::Enter), Member(&TStateScenario::AlwaysTrue), nullptr,
           nullptr);
  AddState("hide_cells", "exit", Member(&TScenarioFailedLevel::HideCells), Member(&TStateScenario::TimerElapsed),
           nullptr, Member(&TScenarioFailedLevel::UpdateHideCells));
  AddState("exit", "", Member(&TScenarioFailedLevel::Exit), Member(&TStateScenario::AlwaysTrue), nullptr, nullptr);
}

void TScenarioFailedLevel::Enter(TState&) {
  if (!ControlGame()) return;
  FindBlackout();
  board_cells_ = FromControl("grid/cells");
  board_digits_ = FromControl("grid/digits");
  timer_ = FromControl("timer");
  SetWidgetPaused(timer_, true);
  // Clears falling pictures left by an earlier run, so they do not mix with the ones HideCells
  // adds.
  ClearWidgetGroup(OwnCells());
}

// The cells drop one after another from the last-listed, each a picture of the cell as it
// stood.
void TScenarioFailedLevel::HideCells(TState&) {
  const WidgetCollectionPtr cells = board_cells_ ? board_cells_->GetChildren() : nullptr;
  const WidgetPtr own = OwnCells();
  const WidgetCollectionPtr own_children = own ? own->GetChildren() : nullptr;
  const int count = cells ? cells->GetCount() : 0;
  const int step = FallingCellsStepMs(count);
  int delay = kFallingCellsStartMs;
  int duration = 0;
  bool built_any = false;
  for (int i = count - 1; i >= 0; --i) {
    const WidgetPtr cell = cells->GetWidgetByIndex(i);
    if (!cell) continue;
    // Each cell waits one step longer than the one before. With three cells and a step of 20, the
    // last-listed waits 20 ms beyond the start delay, the middle one 40 and the first-listed 60. A
    // null cell takes no step, but a cell whose picture could not be made still does.
    delay += step;
    auto params = CreateObject<TParamCollection>();
    params->SetParam("name", Variant(cell->GetName()));
    params->SetParam("anchor_left", Variant(cell->GetAnchorLeft()));
    params->SetParam("anchor_top", Variant(cell->GetAnchorTop()));
    params->SetParam("delaytime", Variant(delay));
    const WidgetPtr falling = CreateWidgetFromFactory("falling_cell", params);
    if (!falling) continue;
    // The falling widget takes over the cell's current image, so it looks like the cell it
    // replaces.
    falling->SetProperty("surface", Variant(cell->GetImage()));
    if (own_children) own_children->AddWidget(falling);
    duration = PropertyInt(falling->GetProperty("durationtime")).value_or(0);
    built_any = true;
  }
  // The first-listed cell falls last, so its delay plus the fall time covers the whole run: 560
  // and 400 give 960 ms. With nothing built the state ends at once.
  StartTimer(built_any ? delay + duration : 0);
  NoteSlideOut();
  // The swap waits until all the pictures exist: the real cells vanish as their doubles appear, so
  // the board is not seen empty in between.
  SetWidgetVisible(board_cells_, false);
  SetWidgetVisible(own, true);
  SetWidgetVisible(board_digits_, false);
}

void TScenarioFailedLevel::UpdateHideCells(TState&, int) {
  FadeBlackoutOut(StateProgress(TimeInState(), TimerDuration()));
  ApplySlide(SlideProgress(TimeInState(), TimerDuration()));
}

void TScenarioFailedLevel::Exit(TState&) { Finish(); }

// [SECTION] End round

void TScenarioNonogramEndRound::Initialize() {
  TStagingScenario::Initialize();
  // Nothing is prepared on entry; Hide finds the cells itself, and this chain leaves the timer,
  // blackout and panels alone.
  AddState("enter", "hide", nullptr, Member(&TStateScenario::AlwaysTrue), nullptr, nullptr);
  AddState("hide", "exit", Member(&TScenarioNonogramEndRound::Hide), Member(&TStateScenario::TimerElapsed), nullptr,
           nullptr);
  AddState("exit", "", Member(&TScenarioNonogramEndRound::Exit), Member(&TStateScenario::AlwaysTrue), nullptr,
           nullptr);
}

void TScenarioNonogramEndRound::Hide(TState&) {
  const WidgetPtr cells = FromControl("grid/cells");
  PlayFinalAnimations(cells, false);
  // Full cells go as soon as the animations start, whereas the end of a level keeps them until the
  // animations have had their time.
  HideFullCells(cells);
  StartTimer(kFinalAnimationsMs);
}

void TScenarioNonogramEndRound::Exit(TState&) { Finish(); }

// [SECTION] Final picture

void TScenarioShowFinalPicture::Initialize() {
  TStagingScenario::Initialize();
  AddState("enter", "hide_cells", Member(&TScenarioShowFinalPicture::Enter), Member(&TStateScenario::AlwaysTrue),
           nullptr, nullptr);
  AddState("hide_cells", "exit", Member(&TScenarioShowFinalPicture::HideCells), Member(&TStateScenario::TimerElapsed),
           nullptr, nullptr);
  AddState("exit", "", Member(&TScenarioShowFinalPicture::Exit), Member(&TStateScenario::AlwaysTrue), nullptr,
           nullptr);
}

void TScenarioShowFinalPicture::Enter(TState&) {
  // Without a control board_cells_ is not set; while it is null, HideCells changes nothing and the
  // chain still reaches Exit.
  if (!ControlGame()) return;
  board_cells_ = FromControl("grid/cells");
  timer_ = FromControl("timer");
  SetWidgetPaused(timer_, true);
}

void TScenarioShowFinalPicture::HideCells(TState&) {
  HideCellsWhere(board_cells_, [](const WidgetPtr& cell) {
    // An empty cell is hidden unless it is due to become "invisible": "empty" with "full" to be
    // set goes, "empty" with "invisible" to be set stays, and a "full" cell stays in either case.
    return StateOf(cell) == "empty" && cell->GetProperty("state_to_set").AsString() != "invisible";
  });
}

void TScenarioShowFinalPicture::Exit(TState&) { Finish(); }

}  // namespace qm
