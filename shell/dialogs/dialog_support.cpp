/*
 * Gives dialogs one way to build a result, close themselves and recognise a control.
 */
#include "shell/dialogs/dialog_support.h"

#include "engine/core/param_string.h"
#include "shell/screens/game_screen.h"

namespace qm {

ParamCollectionPtr MakeResult(std::string_view name, const Variant& value) {
  auto result = CreateObject<TParamCollection>();
  result->SetParam(name, value);
  return result;
}

void CloseScreenWith(const GameScreenOwnerPtr& owner, TGameScreen& screen, const ParamCollectionPtr& result) {
  if (!owner) return;
  // The owner takes a shared pointer to the slave interface, so the screen must already be held by
  // a shared pointer when this runs.
  owner->CloseGameScreen(std::dynamic_pointer_cast<IGameScreenSlave>(screen.shared_from_this()), result);
}

bool IsControl(const WidgetPtr& sender, std::string_view name) {
  return sender && SameTextAscii(sender->GetName(), name);
}

}  // namespace qm
