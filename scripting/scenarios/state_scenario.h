#pragma once

// Scripted sequences as tables of named states, built in code by each sequence class; the
// variant that reports to the game control that started it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/param_collection.h"
#include "scripting/scenarios/scenario.h"
#include "scripting/scenarios/state.h"

namespace qm {

// "state_scenario". Every clock tick after the group's own (children advanced, dead ones
// removed): TimeInState grows; with the clock below 0 nothing more. The first tick at 0 or
// above enters "enter" (any letter case), else the first state added. Then the current
// state's OnUpdate runs and its LeaveCheck is asked; leaving takes OnNext's answer ("next"
// for NextName) and enters that state. A name the table lacks ends the scenario (dead).
// Restarting keeps the current state. Data give no states: a scenario made only from data
// lives until its timetolive or its owner ends it.
class TStateScenario : public TScenario {
 public:
  void Initialize() override;

  // False, with the table unchanged, when a state of that name (any letter case) is present.
  bool AddState(std::string_view name, std::string_view next_name, TStateEvent on_enter,
                TStateCheck leave_check, TStateNextEvent on_next, TStateUpdateEvent on_update);
  void ClearStates();
  // By name (a string key) or by position (an integer key); nil when absent.
  TState* FindState(const Variant& key) const { return states_.Find(key); }
  TState* CurrentState() const { return current_; }
  // Enters the state of that name: TimeInState 0, then its OnEnter. None of that name (or an
  // empty name): no current state, and the scenario is dead.
  void SetState(std::string_view name);

  // Sets a positive clock back to 0 and times the state: TimerElapsed fires once the clock
  // reaches Ms.
  void StartTimer(int ms);
  // The stock leave checks.
  bool AlwaysTrue(TState& state);
  // True once the clock has reached TimerDuration, which then becomes 0.
  bool TimerElapsed(TState& state);
  // True, with the wait list emptied, once no widget on it runs.
  bool AllWaitedFinished(TState& state);
  void AddWaitName(std::string_view name);

  // A widget from the factory Name (the scenario's own, else up the owner chain) added to
  // Parent's children, its name put on the wait list with Wait. Nil, with nothing added, for
  // a nil or childless Parent, a missing template, or a name Parent's children already have.
  WidgetPtr CreateWidget(const WidgetPtr& parent, std::string_view name,
                         const ParamCollectionPtr& params, bool wait);

  int TimeInState() const { return time_in_state_; }
  int TimerDuration() const { return timer_duration_; }
  // Names, each followed by ";".
  const std::string& WaitList() const { return wait_list_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;

  // Callbacks bound to a member function of the scenario (or of a class derived from it).
  template <class Self>
  TStateEvent Member(void (Self::*method)(TState&)) {
    return [self = static_cast<Self*>(this), method](TState& state) { (self->*method)(state); };
  }
  template <class Self>
  TStateCheck Member(bool (Self::*method)(TState&)) {
    return [self = static_cast<Self*>(this), method](TState& state) { return (self->*method)(state); };
  }
  template <class Self>
  TStateNextEvent Member(void (Self::*method)(TState&, std::string&)) {
    return [self = static_cast<Self*>(this), method](TState& state, std::string& next) {
      (self->*method)(state, next);
    };
  }
  template <class Self>
  TStateUpdateEvent Member(void (Self::*method)(TState&, int)) {
    return [self = static_cast<Self*>(this), method](TState& state, int ms) { (self->*method)(state, ms); };
  }

 private:
  void RunMachine(int elapsed_ms);
  void SetWaitList(std::string text);

  TStateTable states_;
  TState* current_ = nullptr;
  bool first_update_pending_ = true;
  int time_in_state_ = 0;
  int timer_duration_ = 0;
  std::string wait_list_;
  std::vector<std::string> wait_names_;  // the wait list split, kept with it
};

// A state scenario that keeps the game control that started it, to tell it when it ends.
// Property "control_game": a widget, or nil for any other value. The reference points back
// up the tree (the control holds the scenario), so it is weak; Detach drops it.
class TControlStateScenario : public TStateScenario {
 public:
  WidgetPtr ControlGame() const { return control_game_.lock(); }
  void Detach() override;

 protected:
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void DoGetProperty(std::string_view name, Variant& value) override;

 private:
  std::weak_ptr<IWidget> control_game_;
};

}  // namespace qm
