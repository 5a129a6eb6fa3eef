#pragma once

// One player: a name and the named text values that hold all of that player's progress.
//
// Stored as "userprofile":
//   name         text  the player's name as typed (written when not empty)
//   params       the values, one "param" (name, value) each, in the order first set
//   datastorage  text  the data text (the element only when the text is not empty)

#include <memory>
#include <string>

#include "engine/objects/param_collection.h"
#include "engine/objects/persist_object.h"

namespace qm {

class IUserProfile : public virtual INamedObject {
 public:
  // The profile's own values, not a copy: whatever is set in them is saved with the profile.
  virtual ParamCollectionPtr GetParams() = 0;
  virtual std::string GetDataStorage() const = 0;
  virtual void SetDataStorage(const std::string& text) = 0;
};
using UserProfilePtr = std::shared_ptr<IUserProfile>;

class TUserProfile : public TPersistObject, public virtual IUserProfile {
 public:
  void Initialize() override;

  ParamCollectionPtr GetParams() override { return params_; }
  std::string GetDataStorage() const override { return data_storage_; }
  void SetDataStorage(const std::string& text) override { data_storage_ = text; }

 protected:
  // The name, the first "params" and the first "datastorage".
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TParamCollection> params_;
  std::string data_storage_;
};

}  // namespace qm
