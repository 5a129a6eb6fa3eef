#pragma once

// The reveals of the result screens: line by line, each line shown with a sparkle of the
// screen's particle system "ps_statlevel" and a sound, its medal and crystal only when the
// award was earned. Each state lasts its timer (200 ms; 0 for an award line without its
// award), and the last one ends the scenario.
//
// The widgets are the screen's, by name from its root. Own properties (the template passes
// the screen's result): "award_error", "award_hint", "award_speed", "award_record" ("yes"
// earned). Own sounds "sound_new_line" (every line) and "sound_stat_medal" (every medal).

#include <string_view>

#include "scripting/scenarios/state_scenario.h"

namespace qm {

class TResultScenario : public TStateScenario {
 protected:
  // A state that reveals with OnEnter and is left when its timer runs out.
  void AddTimedState(std::string_view name, std::string_view next, TStateEvent on_enter);
  // The first state: waits 200 ms.
  void Enter(TState&);
  // The last state: the scenario ends.
  void Exit(TState&);

  // The screen's widget of that name; nil when missing.
  WidgetPtr ScreenWidget(std::string_view name);
  // Shown and sparkled; a missing widget is skipped.
  void ShowLine(std::string_view name);
  // Shown, restarted, timer 200 and "sound_stat_medal" when Earned; otherwise hidden and
  // timer 0. A missing widget is skipped.
  void ShowMedal(std::string_view name, bool earned);
  bool OwnYes(std::string_view property);
  void PlayOwnSound(std::string_view name);

 private:
  void Sparkle(const WidgetPtr& widget);
};

// "scenario_stat_nonogram": mistakes, hints, time, total.
class TScenarioNonogramStat : public TResultScenario {
 public:
  void Initialize() override;

 protected:
  void ShowErrors(TState&);
  void ShowHints(TState&);
  void ShowTime(TState&);
  void ShowTotalPoints(TState&);
};

// "scenario_stat_nonogram_with_tips": the base points first and the tip last.
class TScenarioNonogramStatWithTips : public TScenarioNonogramStat {
 public:
  void Initialize() override;

 private:
  void ShowPoints(TState&);
  void ShowTips(TState&);
};

// "scenario_stat_nonogram_bonus": the bonus game's lines and its record medal.
class TScenarioNonogramStatBonus : public TResultScenario {
 public:
  void Initialize() override;

 private:
  void ShowAwardRecord(TState&);
};

// "scenario_replay_level": points earned before, now and in all, each with its crystal.
class TScenarioReplayLevel : public TResultScenario {
 public:
  void Initialize() override;
};

}  // namespace qm
