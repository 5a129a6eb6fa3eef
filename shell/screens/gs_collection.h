#pragma once

// The game's defined screens: element "gamescreens" with one "gamescreen" child per screen,
// each made by its "type" and kept under its "name" (letter case ignored).

#include "engine/objects/persist_collection.h"
#include "widgets/game_screen_interfaces.h"

namespace qm {

class TGSCollection : public TTypedCreationPersistItemCollection, public virtual IGSCollection {
 public:
  void Initialize() override;

  GameScreenSlavePtr GetScreen(const Variant& key) const override;
  void AddScreen(const GameScreenSlavePtr& screen) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
