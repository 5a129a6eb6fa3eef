/*
 * Runs a scripted sequence as a state machine on the scenario's clock. AdvanceTime hands each tick
 * to RunMachine, which updates the current state, asks its leave check and, if that agrees, goes
 * on through SetState, at most one such move per tick. The start state is chosen on the first tick
 * that runs the machine, from the states added by then. Timers and the wait list serve the stock
 * leave checks.
 */
#include "scripting/scenarios/state_scenario.h"

#include <utility>

namespace qm {
namespace {

constexpr std::string_view kStartState = "enter";
// What OnNext answers to keep the state's own NextName.
constexpr std::string_view kDefaultNext = "next";

}  // namespace

// [SECTION] Table

void TStateScenario::Initialize() {
  TScenario::Initialize();
  first_update_pending_ = true;
  ClearStates();
}

bool TStateScenario::AddState(std::string_view name, std::string_view next_name, TStateEvent on_enter,
                              TStateCheck leave_check, TStateNextEvent on_next,
                              TStateUpdateEvent on_update) {
  TState state{std::string(name),   std::string(next_name), std::move(on_enter),
               std::move(leave_check), std::move(on_next),  std::move(on_update)};
  return states_.Add(std::move(state)) != nullptr;
}

void TStateScenario::ClearStates() {
  // current_ points into the table, so it is dropped before the states are destroyed.
  current_ = nullptr;
  states_.Clear();
}

void TStateScenario::SetState(std::string_view name) {
  current_ = name.empty() ? nullptr : states_.FindByName(name);
  // An empty or unknown name ends the scenario; this is how a state without a follower finishes
  // it.
  if (current_ == nullptr) {
    SetDead(true);
    return;
  }
  time_in_state_ = 0;
  TState& state = *current_;
  // Called last, with the state and its time already set, so OnEnter may itself enter another
  // state.
  if (state.OnEnter) state.OnEnter(state);
}

// [SECTION] Stock leave checks, timer, waiting

void TStateScenario::StartTimer(int ms) {
  // The timer runs on the scenario's clock, which is therefore set back. A negative time is left
  // alone and adds to the wait: 500 started at -200 is reached after 700.
  if (GetCurrentTime() > 0) SetCurrentTime(0);
  timer_duration_ = ms;
}

bool TStateScenario::AlwaysTrue(TState&) { return true; }

bool TStateScenario::TimerElapsed(TState&) {
  if (GetCurrentTime() < timer_duration_) return false;
  // The timer is used up; without a new StartTimer the next check passes at once.
  timer_duration_ = 0;
  return true;
}

bool TStateScenario::AllWaitedFinished(TState&) {
  if (IsAnyWidgetRunning(*this, std::span<const std::string>(wait_names_))) return false;
  // Emptied so that names already waited for do not hold up a later state.
  SetWaitList({});
  return true;
}

void TStateScenario::AddWaitName(std::string_view name) {
  std::string text = wait_list_;
  text += name;
  text += ';';
  SetWaitList(std::move(text));
}

void TStateScenario::SetWaitList(std::string text) {
  wait_list_ = std::move(text);
  // Split here, when the text changes, because the check may run every update.
  wait_names_ = SplitWaitNames(wait_list_);
}

WidgetPtr TStateScenario::CreateWidget(const WidgetPtr& parent, std::string_view name,
                                       const ParamCollectionPtr& params, bool wait) {
  const WidgetCollectionPtr children = parent ? parent->GetChildren() : nullptr;
  if (!children) return nullptr;
  WidgetPtr widget = CreateWidgetFromFactory(name, params);
  if (!widget) return nullptr;
  // A name already taken among the parent's children discards the new widget. As with the other
  // nil results, nothing is added or waited for.
  if (children->GetWidgetByName(widget->GetName())) return nullptr;
  children->AddWidget(widget);
  if (wait) AddWaitName(widget->GetName());
  return widget;
}

// [SECTION] Clock

void TStateScenario::AdvanceTime(int elapsed_ms) {
  TScenario::AdvanceTime(elapsed_ms);
  time_in_state_ += elapsed_ms;
  // While the time is negative the machine rests, which acts as a start delay.
  if (GetCurrentTime() < 0) return;
  // A callback may end the scenario and its owner let go of it; it lives to the end of the tick.
  const auto self = shared_from_this();
  RunMachine(elapsed_ms);
}

void TStateScenario::RunMachine(int elapsed_ms) {
  if (first_update_pending_) {
    first_update_pending_ = false;
    TState* start = states_.FindByName(kStartState);
    // Without a state of the start name, the first one added begins.
    if (start == nullptr) start = states_.Find(Variant(0));
    if (start != nullptr) SetState(start->Name);
  }
  TState* state = current_;
  if (state == nullptr) return;
  if (state->OnUpdate) state->OnUpdate(*state, elapsed_ms);
  // OnUpdate may have entered another state, or ended the scenario.
  state = current_;
  if (state == nullptr) return;
  if (state->LeaveCheck && !state->LeaveCheck(*state)) return;
  // The leave check may itself have switched states or ended the scenario; its choice then stands
  // and OnNext is not called.
  if (current_ != state) return;
  // Copied before OnNext, which receives the state by reference and could change it.
  const std::string default_next = state->NextName;
  std::string next = default_next;
  if (state->OnNext) {
    state->OnNext(*state, next);
    if (next == kDefaultNext) next = default_next;
  }
  SetState(next);
}

// [SECTION] Control

void TControlStateScenario::Detach() {
  // The reference is weak: it does not keep the widget alive, and reading the property after its
  // end gives an empty interface.
  control_game_.reset();
  TStateScenario::Detach();
}

void TControlStateScenario::DoSetProperty(std::string_view name, const Variant& value) {
  if (name != "control_game") {
    TStateScenario::DoSetProperty(name, value);
    return;
  }
  // Reset first, so a value that is no interface or no widget clears the old link.
  control_game_.reset();
  if (value.IsInterface()) control_game_ = std::dynamic_pointer_cast<IWidget>(value.AsInterface());
}

void TControlStateScenario::DoGetProperty(std::string_view name, Variant& value) {
  if (name != "control_game") {
    TStateScenario::DoGetProperty(name, value);
    return;
  }
  value = Variant(std::shared_ptr<IInterface>(control_game_.lock()));
}

}  // namespace qm
