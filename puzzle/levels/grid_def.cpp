/*
 * Ties the "grids" and "grid" elements to their classes and files each layout, loaded or added by
 * code, under its own name.
 */
#include "puzzle/levels/grid_def.h"

namespace qm {

void TGridDef::Initialize() {
  TParamsPropertyObject::Initialize();
  SetTagName("grid");
}

void TGridDefCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("grids", "grid");
  SetItemClass<TGridDef>();
}

GridDefPtr TGridDefCollection::GetGridDef(const Variant& key) const {
  return Items().GetItemAs<IGridDef>(key);
}

void TGridDefCollection::AddGridDef(const GridDefPtr& grid_def) {
  if (grid_def) Items().Add(grid_def, false, -1, grid_def->GetName());
}

void TGridDefCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item that is no grid definition casts to null, which AddGridDef skips.
  AddGridDef(std::dynamic_pointer_cast<IGridDef>(item));
}

}  // namespace qm
