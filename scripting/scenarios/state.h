#pragma once

// One state of a scripted sequence, with the callbacks the sequence runs for it, and the
// table that keeps a sequence's states by name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/collections.h"
#include "engine/core/variant.h"

namespace qm {

struct TState;

// Bound member functions of the scenario that owns the state.
using TStateEvent = std::function<void(TState& state)>;
// True lets the scenario leave the state in this update.
using TStateCheck = std::function<bool(TState& state)>;
// NextName comes preset to the state's NextName; the callback may change it.
using TStateNextEvent = std::function<void(TState& state, std::string& next_name)>;
using TStateUpdateEvent = std::function<void(TState& state, int elapsed_ms)>;

struct TState {
  std::string Name;
  // The state that follows by default; empty makes the state final.
  std::string NextName;
  TStateEvent OnEnter;       // once, when the state is entered
  TStateCheck LeaveCheck;    // every update, after OnUpdate; absent: always leave
  TStateNextEvent OnNext;    // when the state is left
  TStateUpdateEvent OnUpdate;  // every update while the state is current
};

// The states by name (letter case ignored), in the order of adding; owns them.
class TStateTable {
 public:
  // Nil, and nothing added, when a state of that name is present.
  TState* Add(TState state);
  void Clear() { states_.Clear(); }
  int GetCount() const { return states_.GetCount(); }
  // A string key is a name, an integer key a position (0 = the first added); nil when absent.
  TState* Find(const Variant& key) const { return states_.GetItem(key); }
  TState* FindByName(std::string_view name) const { return states_.GetItemByName(name); }

 private:
  TObjectCollection<TState> states_;
};

}  // namespace qm
