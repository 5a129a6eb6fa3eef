#pragma once

// The receiver of what controls report: the game screen, and the list box and radio group
// for their own children.

#include <memory>

#include "engine/objects/param_collection.h"
#include "engine/runtime/engine_interfaces.h"
#include "widgets/widget.h"

namespace qm {

// The game's screen services; the shell defines it.
class IGameScreenOwner;
using GameScreenOwnerPtr = std::shared_ptr<IGameScreenOwner>;

class IEventHandler : public virtual IInterface {
 public:
  // Sender reports Code (the control event codes, and the game's own from 32770); Params may
  // be nil.
  virtual void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) = 0;
  virtual IEngine* GetEngine() = 0;
  // Nil when the handler is not under a game.
  virtual GameScreenOwnerPtr GetGameScreenOwner() = 0;
};


}  // namespace qm
