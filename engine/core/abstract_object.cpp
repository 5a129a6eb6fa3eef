/*
 * Turns a type string into a constructed object: the registry finds the class record by name, its
 * factory allocates, and ConstructObject then runs the remaining steps. Both lookup maps store
 * positions in one vector of records, and since records are only appended those positions stay
 * right. A record pointer returned by a lookup is good only until the next Register, which may
 * reallocate the vector.
 */
#include "engine/core/abstract_object.h"

#include "engine/core/crc32.h"
#include "engine/core/errors.h"
#include "engine/core/param_string.h"

namespace qm {

void TAbstractObject::SetCreationParam(const std::string&, const std::string&) {}

void ConstructObject(TAbstractObject& object, std::string_view params) {
  // Goes first, so that parameters override defaults and find the sub-objects already created.
  object.Initialize();
  if (params.empty()) return;
  for (const auto& [name, value] : SplitNameValuePairs(params, kParamSeparator, kParamAssign)) {
    object.SetCreationParam(name, value);
  }
}

ClassRegistry& ClassRegistry::Instance() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::Register(std::string_view type_name, std::type_index class_id,
                             ObjectFactory allocate) {
  const std::uint32_t key = NameKey(type_name);
  // Tested before anything is stored, so a refused registration leaves all three tables as they
  // were.
  if (by_key_.count(key) != 0) throw HashTableError(kDuplicateEntry);
  by_key_.emplace(key, records_.size());
  first_by_class_.emplace(class_id, records_.size());  // keeps the first registration
  records_.push_back(TClassRecord{std::string(type_name), class_id, std::move(allocate)});
}

const TClassRecord* ClassRegistry::Find(std::string_view type_name) const {
  auto it = by_key_.find(NameKey(type_name));
  return it == by_key_.end() ? nullptr : &records_[it->second];
}

const TClassRecord* ClassRegistry::FindClass(std::type_index class_id) const {
  auto it = first_by_class_.find(class_id);
  return it == first_by_class_.end() ? nullptr : &records_[it->second];
}

std::string GetRegisteredTypeName(std::type_index class_id) {
  const TClassRecord* record = ClassRegistry::Instance().FindClass(class_id);
  return record ? record->type_name : std::string();
}

TAbstractObjectPtr CreateRegisteredObject(std::string_view text) {
  std::string_view type_name = text;
  std::string_view params;
  if (const std::size_t brace = text.find('{'); brace != std::string_view::npos) {
    type_name = text.substr(0, brace);
    // The last character is dropped whatever it is; in well-formed text it is the "}".
    const std::size_t first = brace + 1;
    // For "a{x=1}", first is 2 and the size 6, so 3 characters are taken: "x=1". For "a{", first
    // equals the size, and the test keeps the unsigned length from wrapping below zero.
    params = first < text.size() ? text.substr(first, text.size() - 1 - first) : std::string_view();
  }
  const TClassRecord* record = ClassRegistry::Instance().Find(type_name);
  if (record == nullptr) return nullptr;
  TAbstractObjectPtr object = record->allocate();
  ConstructObject(*object, params);
  return object;
}

}  // namespace qm
