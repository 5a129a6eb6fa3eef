/*
 * Names objects and clones them by creating a fresh object of the registered type, then copying
 * state across.
 */
#include "engine/objects/named_object.h"

namespace qm {

void TNamedObject::SetName(std::string_view name) { name_.assign(name); }

NamedObjectPtr TNamedObject::Clone() {
  const std::string type_name = GetRegisteredTypeName(*this);
  if (type_name.empty()) return nullptr;
  const auto copy = std::dynamic_pointer_cast<TNamedObject>(CreateRegisteredObject(type_name));
  if (!copy) return nullptr;
  // Virtual, so a derived class's override copies its own fields too.
  AssignTo(*copy);
  return copy;
}

void TNamedObject::AssignTo(TNamedObject& dest) const { dest.SetName(name_); }

}  // namespace qm
