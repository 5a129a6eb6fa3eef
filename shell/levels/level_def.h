#pragma once

// The base of level definitions: a property object whose values live in its parameter set,
// and the type string a level file gets when its root names none.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/params_property_object.h"

namespace qm {

class ILevelDef : public virtual IParamsPropertyObject {
 public:
  // Sets each of the source's parameters, in order, into this object's own parameter set
  // (a present name takes the new value, a missing one is added); nothing for a nil source.
  virtual void CopyParams(const std::shared_ptr<IParamsPropertyObject>& source) = 0;
};
using LevelDefPtr = std::shared_ptr<ILevelDef>;

// Element "level", stored as its parameter-set base stores it.
class TLevelDef : public TParamsPropertyObject, public virtual ILevelDef {
 public:
  void Initialize() override;
  void CopyParams(const std::shared_ptr<IParamsPropertyObject>& source) override;
};

// Empty until the game's level definitions register their class at start-up.
const std::string& DefaultLevelDefType();
void SetDefaultLevelDefType(std::string_view type_name);

}  // namespace qm
