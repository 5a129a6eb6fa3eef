#pragma once

// The game's screens as the toolkit sees them: the screen services of the game object (the
// owner) that controls call, and the screen (the slave) that an owner shows and closes. The
// shell implements both; widgets reach the owner through their event handler.

#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/objects/named_object.h"
#include "engine/objects/param_collection.h"
#include "engine/runtime/engine_interfaces.h"
#include "widgets/event_handler.h"

namespace qm {

// A screen of the game; the event handler of the widgets on it.
class IGameScreenSlave : public virtual INamedObject {};
using GameScreenSlavePtr = std::shared_ptr<IGameScreenSlave>;

class IGameScreenOwner : public virtual IInterface {
 public:
  // A game parameter, also kept in the stored options and passed to the engine's options.
  virtual void SetOption(const std::string& name, const std::string& value) = 0;
  // A game parameter, also passed to the engine's options; not stored.
  virtual void SetParam(const std::string& name, const Variant& value) = 0;
  // Null when there is no such parameter.
  virtual Variant GetParam(const std::string& name) = 0;
  virtual IEngine* GetEngine() = 0;
  // False when no screen has that name or it is already shown. Params may be nil.
  virtual bool ShowGameScreen(const std::string& name, const ParamCollectionPtr& params) = 0;
  // Only the top screen closes; its Result reaches the screen below once it is removed.
  virtual bool CloseGameScreen(const GameScreenSlavePtr& screen, const ParamCollectionPtr& result) = 0;
};

}  // namespace qm
