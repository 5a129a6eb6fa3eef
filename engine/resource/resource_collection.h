#pragma once

#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/persist_collection.h"
#include "engine/resource/resource.h"

namespace qm {

class IResourceCollection : public virtual ICollection {
 public:
  // Releases and deletes, from the last to the first, every resource of `group` (exact
  // comparison), or every resource when `group` is empty.
  virtual void UnloadGroup(std::string_view group) = 0;
  // By index or by name (letter case ignored); nil when absent.
  virtual ResourcePtr GetResource(const Variant& key) const = 0;
  // Adds a non-nil resource under its name; false when the name is present (nothing is
  // added then).
  virtual bool AddResource(const ResourcePtr& resource) = 0;
};

// The engine's resource table and the member list of group resources. Loaded items are
// created from their "type" and "name" attributes; items that are not resources are dropped.
class TResourceCollection : public TTypedCreationPersistItemCollection,
                            public virtual IResourceCollection {
 public:
  void Initialize() override;

  void UnloadGroup(std::string_view group) override;
  ResourcePtr GetResource(const Variant& key) const override;
  bool AddResource(const ResourcePtr& resource) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
