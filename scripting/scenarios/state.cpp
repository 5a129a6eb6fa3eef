/*
 * Keeps the first state of a name and refuses later ones.
 */
#include "scripting/scenarios/state.h"

namespace qm {

TState* TStateTable::Add(TState state) {
  if (states_.Contains(state.Name)) return nullptr;
  // Copied because the call below moves the state away.
  const std::string name = state.Name;
  return states_.Add(std::make_unique<TState>(std::move(state)), false, -1, name);
}

}  // namespace qm
