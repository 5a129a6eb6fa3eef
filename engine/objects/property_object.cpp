/*
 * Both getters pass a fresh variant through the virtual DoGetProperty, so a subclass overrides
 * that one method to serve reads with and without a default.
 */
#include "engine/objects/property_object.h"

namespace qm {

void TPropertyObject::SetProperty(std::string_view, const Variant&) {}

Variant TPropertyObject::GetProperty(std::string_view name) {
  Variant value;
  DoGetProperty(name, value);
  return value;
}

Variant TPropertyObject::GetPropertyDef(std::string_view name, const Variant& def) {
  Variant value;
  DoGetProperty(name, value);
  return value.IsEmpty() ? def : value;
}

void TPropertyObject::DoGetProperty(std::string_view, Variant& value) { value = Variant::MakeNull(); }

}  // namespace qm
