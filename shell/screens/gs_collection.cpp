/*
 * Keeps the game's screens by name: loaded items pass through AddLoadedItem to AddScreen, which
 * files them under the name they have by then.
 */
#include "shell/screens/gs_collection.h"

namespace qm {

void TGSCollection::Initialize() {
  TTypedCreationPersistItemCollection::Initialize();
  SetTagNames("gamescreens", "gamescreen");
}

GameScreenSlavePtr TGSCollection::GetScreen(const Variant& key) const {
  return Items().GetItemAs<IGameScreenSlave>(key);
}

void TGSCollection::AddScreen(const GameScreenSlavePtr& screen) {
  if (screen) Items().Add(screen, false, -1, screen->GetName());
}

void TGSCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item that is not a screen casts to null and is skipped.
  AddScreen(std::dynamic_pointer_cast<IGameScreenSlave>(item));
}

}  // namespace qm
