#pragma once

#include <memory>

#include "engine/resource/resource.h"
#include "engine/resource/resource_collection.h"

namespace qm {

// A resource made of member resources, read from its child element "resources" (every
// child element of it is a member, created by its "type" and "name"). Its own "file" is not
// used. The owner is handed to every member, which then loads unless it loads on demand.
class TGroupResource : public TResource {
 public:
  void Initialize() override;

  using TResource::Load;
  void Load() override;
  void Unload() override;
  void SetOwner(IResourceOwner* owner) override;
  // Releases every member and drops the owner and the member list for good.
  void Release() override;

  const TResourceCollection& GetMembers() const { return *members_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  // The members into "resources", then the group's own attributes.
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TResourceCollection> members_;
};

}  // namespace qm
