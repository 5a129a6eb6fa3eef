#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/abstract_object.h"

namespace qm {

class INamedObject;
using NamedObjectPtr = std::shared_ptr<INamedObject>;

class INamedObject : public virtual IInterface {
 public:
  virtual const std::string& GetName() const = 0;
  virtual void SetName(std::string_view name) = 0;
  // A new object of the same registered class holding a copy of this one; nil when the
  // class has no registered type string.
  virtual NamedObjectPtr Clone() = 0;
};

class TNamedObject : public TAbstractObject, public virtual INamedObject {
 public:
  const std::string& GetName() const override { return name_; }
  void SetName(std::string_view name) override;
  NamedObjectPtr Clone() override;

  // Copies this object's state into `dest` (an object of the same class when cloning).
  // Overrides copy their own fields and call the inherited one.
  virtual void AssignTo(TNamedObject& dest) const;

 private:
  std::string name_;
};

}  // namespace qm
