/*
 * Holds the pool of tips as a persistent collection of property objects. Loaded items pass through
 * AddTipDef, which files each tip under its name.
 */
#include "puzzle/levels/tip_def.h"

namespace qm {

void TQuillamoreTipDef::Initialize() {
  TParamsPropertyObject::Initialize();
  SetTagName("tip");
}

void TQuillamoreTipDefCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("tips", "tip");
  SetItemClass<TQuillamoreTipDef>();
}

QuillamoreTipDefPtr TQuillamoreTipDefCollection::GetTipDef(const Variant& key) const {
  return Items().GetItemAs<IQuillamoreTipDef>(key);
}

void TQuillamoreTipDefCollection::AddTipDef(const QuillamoreTipDefPtr& tip) {
  if (tip) Items().Add(tip, false, -1, tip->GetName());
}

void TQuillamoreTipDefCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // A loaded item that is no tip casts to null and is skipped by AddTipDef.
  AddTipDef(std::dynamic_pointer_cast<IQuillamoreTipDef>(item));
}

}  // namespace qm
