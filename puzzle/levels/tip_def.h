#pragma once

// One text of the result screen's tip pool, and the pool.

#include <memory>

#include "engine/core/variant.h"
#include "engine/objects/params_property_object.h"
#include "engine/objects/persist_collection.h"

namespace qm {

class IQuillamoreTipDef : public virtual IParamsPropertyObject {};
using QuillamoreTipDefPtr = std::shared_ptr<IQuillamoreTipDef>;

// Element "tip"; properties:
//   text         the tip
//   probability  its weight in the random choice of a tip
class TQuillamoreTipDef : public TParamsPropertyObject, public virtual IQuillamoreTipDef {
 public:
  void Initialize() override;
};

class IQuillamoreTipDefCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual QuillamoreTipDefPtr GetTipDef(const Variant& key) const = 0;
  // Filed under the tip's name; a tip of a present name is not added.
  virtual void AddTipDef(const QuillamoreTipDefPtr& tip) = 0;
};
using QuillamoreTipDefCollectionPtr = std::shared_ptr<IQuillamoreTipDefCollection>;

// Element "tips" with one "tip" child per tip.
class TQuillamoreTipDefCollection : public TStaticCreationPersistItemCollection,
                                    public virtual IQuillamoreTipDefCollection {
 public:
  void Initialize() override;
  QuillamoreTipDefPtr GetTipDef(const Variant& key) const override;
  void AddTipDef(const QuillamoreTipDefPtr& tip) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
