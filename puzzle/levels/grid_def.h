#pragma once

// The board layout for one picture size, and the layouts a board knows.

#include <memory>

#include "engine/core/variant.h"
#include "engine/objects/params_property_object.h"
#include "engine/objects/persist_collection.h"

namespace qm {

class IGridDef : public virtual IParamsPropertyObject {};
using GridDefPtr = std::shared_ptr<IGridDef>;

// Element "grid", named "<rows>_<cols>" of its picture size ("10_15"); properties, all
// integers in pixels:
//   start_x, start_y                 where the cells begin
//   regular_shift, fivefold_shift    the step from cell to cell, and the extra step after
//                                    every fifth cell (read with default 0)
//   info_shift_x, info_shift_y       where the clue digits begin
//   info_regular_shift               the step between clue digits
class TGridDef : public TParamsPropertyObject, public virtual IGridDef {
 public:
  void Initialize() override;
};

class IGridDefCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual GridDefPtr GetGridDef(const Variant& key) const = 0;
  // Filed under the definition's name; one of a present name is not added.
  virtual void AddGridDef(const GridDefPtr& grid_def) = 0;
};
using GridDefCollectionPtr = std::shared_ptr<IGridDefCollection>;

// Element "grids" with one "grid" child per picture size.
class TGridDefCollection : public TStaticCreationPersistItemCollection,
                           public virtual IGridDefCollection {
 public:
  void Initialize() override;
  GridDefPtr GetGridDef(const Variant& key) const override;
  void AddGridDef(const GridDefPtr& grid_def) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
