#pragma once

#include <memory>

#include "engine/core/variant.h"
#include "engine/objects/persist_object.h"

namespace qm {

// A named variant value. Stored as an element "param" with the attributes "name" and
// "value"; the value is read back as text.
class IParam : public virtual INamedObject {
 public:
  virtual const Variant& GetValue() const = 0;
  virtual void SetValue(const Variant& value) = 0;
};
using ParamPtr = std::shared_ptr<IParam>;

class TParam : public TPersistObject, public virtual IParam {
 public:
  void Initialize() override;

  const Variant& GetValue() const override { return value_; }
  void SetValue(const Variant& value) override { value_ = value; }

  void AssignTo(TNamedObject& dest) const override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  Variant value_;
};

}  // namespace qm
