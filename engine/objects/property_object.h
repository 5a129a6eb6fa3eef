#pragma once

#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/persist_object.h"

namespace qm {

// An object with named properties, read and written each frame by animations and scripts.
class IPropertyObject : public virtual INamedObject {
 public:
  virtual void SetProperty(std::string_view name, const Variant& value) = 0;
  // Unassigned or Null when the object has no such property.
  virtual Variant GetProperty(std::string_view name) = 0;
  // `def` when the object answers no value.
  virtual Variant GetPropertyDef(std::string_view name, const Variant& def) = 0;
};

class TPropertyObject : public TPersistObject, public virtual IPropertyObject {
 public:
  // The base has no properties: it ignores every write.
  void SetProperty(std::string_view name, const Variant& value) override;
  Variant GetProperty(std::string_view name) override;
  Variant GetPropertyDef(std::string_view name, const Variant& def) override;

 protected:
  // Answers property `name` in `value`, which arrives unassigned. The base answers Null;
  // overrides answer their own properties and pass the others to the inherited one.
  virtual void DoGetProperty(std::string_view name, Variant& value);
};

}  // namespace qm
