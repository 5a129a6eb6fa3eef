#pragma once

#include "engine/objects/param_collection.h"
#include "engine/objects/property_object.h"

namespace qm {

// A property object whose properties are a parameter collection.
class IParamsPropertyObject : public virtual IPropertyObject {
 public:
  virtual ParamCollectionPtr GetProperties() const = 0;
};

// Stored under "properties", with its parameters in a child element "properties".
class TParamsPropertyObject : public TPropertyObject, public virtual IParamsPropertyObject {
 public:
  void Initialize() override;

  ParamCollectionPtr GetProperties() const override { return params_; }
  // Sets (or adds) the parameter of that name.
  void SetProperty(std::string_view name, const Variant& value) override;
  // Also copies the parameters.
  void AssignTo(TNamedObject& dest) const override;

 protected:
  // The parameter's value; a missing parameter leaves `value` as it is.
  void DoGetProperty(std::string_view name, Variant& value) override;
  // After the inherited data, the parameters of the first child "properties".
  void LoadData(const HierStoragePtr& storage) override;
  // After the inherited data, the parameters into a new child "properties".
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TParamCollection> params_;
};

}  // namespace qm
