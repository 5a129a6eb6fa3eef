/*
 * Plays the result screens as chains of short timed steps that reveal lines, medals and sounds one
 * after another. Each Initialize registers its states by name, from "enter" to "exit", each state
 * before "exit" naming its successor; the exit step marks the scenario dead. A step's handler
 * starts a timer and then shows widgets through the shared helpers of TResultScenario, which look
 * them up by name and skip those the screen lacks. The awards are not worked out here: they are
 * read as "yes" properties of the scenario.
 */
#include "puzzle/results/result_scenarios.h"

#include <array>
#include <cstdio>
#include <string>

namespace qm {

namespace {

constexpr int kLineMs = 200;
constexpr int kSparkleLifeMs = 500;
constexpr int kSparkleCount = 50;
constexpr std::uint32_t kTimeWithinExpert = 0xFF5F8B37;
constexpr std::uint32_t kTimeBeyondExpert = 0xFFDE4100;

}  // namespace

// [SECTION] Shared steps

void TResultScenario::AddTimedState(std::string_view name, std::string_view next, TStateEvent on_enter) {
  // Pairs the enter handler with TimerElapsed, so a handler has to start the timer for its own
  // step.
  AddState(name, next, std::move(on_enter), Member(&TStateScenario::TimerElapsed), nullptr, nullptr);
}

void TResultScenario::Enter(TState&) { StartTimer(kLineMs); }

void TResultScenario::Exit(TState&) { SetDead(true); }

WidgetPtr TResultScenario::ScreenWidget(std::string_view name) {
  return FindWidget("window:/" + std::string(name));
}

// The type is tested before the view is taken; a value that is no string counts as no.
bool TResultScenario::OwnYes(std::string_view property) {
  const Variant value = GetProperty(property);
  return value.IsString() && value.StringView() == "yes";
}

void TResultScenario::PlayOwnSound(std::string_view name) { PlaySound(name, false, 0, 100); }

// Borrows the particle widget for a burst at the given widget's place, lending it that widget's
// image, left and top. Does nothing when either widget is missing.
void TResultScenario::Sparkle(const WidgetPtr& widget) {
  const WidgetPtr particles = ScreenWidget("ps_statlevel");
  if (!particles || !widget) return;
  particles->SetProperty("surface", Variant(widget->GetImage()));
  particles->SetProperty("create_left", Variant(widget->GetLeft()));
  particles->SetProperty("create_top", Variant(widget->GetTop()));
  particles->SetProperty("add_LifeTime", Variant(kSparkleLifeMs));
  particles->SetProperty("init_creation_count", Variant(kSparkleCount));
  // The advance by 0 has to stay between setting the surface and clearing it; moved below the
  // clearing, it would run without the image.
  particles->AdvanceTimeScaled(0);
  particles->SetProperty("surface", Variant());
}

void TResultScenario::ShowLine(std::string_view name) {
  const WidgetPtr widget = ScreenWidget(name);
  if (!widget) return;
  widget->SetVisible(true);
  Sparkle(widget);
}

// Shows or hides a medal and requests the step's time anew: 0 ms for one not earned, 200 ms with
// restart and sound for an earned one. A missing widget leaves the timer as the handler set it.
void TResultScenario::ShowMedal(std::string_view name, bool earned) {
  const WidgetPtr widget = ScreenWidget(name);
  if (!widget) return;
  widget->SetVisible(earned);
  if (!earned) {
    StartTimer(0);
    return;
  }
  widget->Restart();
  StartTimer(kLineMs);
  PlayOwnSound("sound_stat_medal");
}

// [SECTION] Level result

void TScenarioNonogramStat::Initialize() {
  TResultScenario::Initialize();
  AddTimedState("enter", "show_errors", Member(&TScenarioNonogramStat::Enter));
  AddTimedState("show_errors", "show_hints", Member(&TScenarioNonogramStat::ShowErrors));
  AddTimedState("show_hints", "show_time", Member(&TScenarioNonogramStat::ShowHints));
  AddTimedState("show_time", "show_total_points", Member(&TScenarioNonogramStat::ShowTime));
  AddTimedState("show_total_points", "exit", Member(&TScenarioNonogramStat::ShowTotalPoints));
  AddTimedState("exit", "", Member(&TScenarioNonogramStat::Exit));
}

void TScenarioNonogramStat::ShowErrors(TState&) {
  // Comes before ShowMedal, which may ask for a time of its own; placed last, this request would
  // follow the 0 ms one of an unearned medal.
  StartTimer(kLineMs);
  ShowLine("levelErrors");
  const bool earned = OwnYes("award_error");
  ShowMedal("award_error", earned);
  ShowMedal("crystal_error", earned);
  ShowLine("label_BonusMistake");
  PlayOwnSound("sound_new_line");
}

void TScenarioNonogramStat::ShowHints(TState&) {
  StartTimer(kLineMs);
  ShowLine("levelHints");
  const bool earned = OwnYes("award_hint");
  ShowMedal("award_hint", earned);
  ShowMedal("crystal_hint", earned);
  ShowLine("label_BonusHint");
  PlayOwnSound("sound_new_line");
}

void TScenarioNonogramStat::ShowTime(TState&) {
  StartTimer(kLineMs);
  const bool earned = OwnYes("award_speed");
  if (const WidgetPtr time = ScreenWidget("levelTime")) {
    time->SetProperty("drawmode", Variant(1));
    // As colour text: the number itself lies above the 32-bit range that colour reading takes.
    char color[10];
    // "$" and eight hex digits make nine characters, and the terminating null fills the tenth: a
    // time within the expert limit gives "$FF5F8B37".
    std::snprintf(color, sizeof color, "$%08X", earned ? kTimeWithinExpert : kTimeBeyondExpert);
    time->SetProperty("fillcolor", Variant(std::string(color)));
  }
  ShowLine("levelTime");
  ShowLine("levelExpertTime");
  ShowMedal("award_speed", earned);
  ShowMedal("crystal_speed", earned);
  ShowLine("label_BonusTime");
  PlayOwnSound("sound_new_line");
}

void TScenarioNonogramStat::ShowTotalPoints(TState&) {
  StartTimer(kLineMs);
  ShowLine("total_Points");
  PlayOwnSound("sound_new_line");
  // The total has no condition to meet, so the crystal restarts and sounds whenever its widget
  // exists.
  ShowMedal("crystal_total", true);
}

// [SECTION] Level result with a tip

void TScenarioNonogramStatWithTips::Initialize() {
  TScenarioNonogramStat::Initialize();
  // Drops the six states the base class has just added, since this chain reuses names such as
  // "enter" and "show_total_points" with different successors.
  ClearStates();
  AddTimedState("enter", "show_points", Member(&TScenarioNonogramStatWithTips::Enter));
  AddTimedState("show_points", "show_errors", Member(&TScenarioNonogramStatWithTips::ShowPoints));
  AddTimedState("show_errors", "show_hints", Member(&TScenarioNonogramStatWithTips::ShowErrors));
  AddTimedState("show_hints", "show_time", Member(&TScenarioNonogramStatWithTips::ShowHints));
  AddTimedState("show_time", "show_total_points", Member(&TScenarioNonogramStatWithTips::ShowTime));
  AddTimedState("show_total_points", "show_tips", Member(&TScenarioNonogramStatWithTips::ShowTotalPoints));
  AddTimedState("show_tips", "exit", Member(&TScenarioNonogramStatWithTips::ShowTips));
  AddTimedState("exit", "", Member(&TScenarioNonogramStatWithTips::Exit));
}

void TScenarioNonogramStatWithTips::ShowPoints(TState&) {
  StartTimer(kLineMs);
  ShowLine("level_Points");
  ShowLine("crystal_points");
  PlayOwnSound("sound_new_line");
}

void TScenarioNonogramStatWithTips::ShowTips(TState&) {
  StartTimer(kLineMs);
  if (const WidgetPtr label = ScreenWidget("label_levelTips")) label->SetVisible(true);
  ShowLine("levelTips");
  PlayOwnSound("sound_new_line");
}

// [SECTION] Bonus result

void TScenarioNonogramStatBonus::Initialize() {
  TResultScenario::Initialize();
  struct TLine {
    std::string_view state;
    std::string_view next;
    std::string_view widget;
  };
  // The first row is the one "enter" leads to; the rows are linked by their next names, and the
  // last leads to a state registered after the loop.
  static constexpr std::array<TLine, 5> kLines = {{
      {"show_progress", "show_points", "levelProgress"},
      {"show_points", "show_hints_bonus", "level_Points"},
      {"show_hints_bonus", "show_time_bonus", "levelHintsBonus"},
      {"show_time_bonus", "show_total_points", "levelTimeBonus"},
      {"show_total_points", "show_award_record", "levelTotalPoints"},
  }};
  AddTimedState("enter", kLines.front().state, Member(&TScenarioNonogramStatBonus::Enter));
  for (const TLine& line : kLines) {
    // Captures the widget name by value, since line is gone when the handler runs; the name is a
    // view of a literal, which outlives it.
    AddTimedState(line.state, line.next, [this, widget = line.widget](TState&) {
      StartTimer(kLineMs);
      ShowLine(widget);
      PlayOwnSound("sound_new_line");
    });
  }
  AddTimedState("show_award_record", "exit", Member(&TScenarioNonogramStatBonus::ShowAwardRecord));
  AddTimedState("exit", "", Member(&TScenarioNonogramStatBonus::Exit));
}

void TScenarioNonogramStatBonus::ShowAwardRecord(TState&) {
  StartTimer(kLineMs);
  // The two widgets are handled as a pair: when either is missing, neither is touched and the step
  // keeps its 200 ms.
  if (!ScreenWidget("award_record") || !ScreenWidget("award_text")) return;
  const bool earned = OwnYes("award_record");
  ShowMedal("award_record", earned);
  ShowMedal("award_text", earned);
}

// [SECTION] Replayed level

void TScenarioReplayLevel::Initialize() {
  TResultScenario::Initialize();
  struct TLine {
    std::string_view state;
    std::string_view next;
    std::string_view widget;
    std::string_view crystal;
  };
  static constexpr std::array<TLine, 3> kLines = {{
      {"show_earned_before", "show_earned_now", "EarnedBefore", "crystal_EarnedBefore"},
      {"show_earned_now", "show_earned_total", "EarnedNow", "crystal_EarnedNow"},
      {"show_earned_total", "exit", "EarnedTotal", "crystal_EarnedTotal"},
  }};
  AddTimedState("enter", kLines.front().state, Member(&TScenarioReplayLevel::Enter));
  for (const TLine& line : kLines) {
    // Though line is a reference in the loop, the capture copies the whole row into the handler.
    AddTimedState(line.state, line.next, [this, line](TState&) {
      StartTimer(kLineMs);
      ShowLine(line.widget);
      // Unlike ShowMedal, this restarts the crystal without the medal sound and leaves the timer
      // alone.
      if (const WidgetPtr crystal = ScreenWidget(line.crystal)) {
        crystal->SetVisible(true);
        crystal->Restart();
      }
      PlayOwnSound("sound_new_line");
    });
  }
  AddTimedState("exit", "", Member(&TScenarioReplayLevel::Exit));
}

}  // namespace qm
