#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace qm {

// The root of every interface. Interfaces derive from it virtually, so any interface
// reference can be held as std::shared_ptr<IInterface> and cast to another interface of the
// same object with std::dynamic_pointer_cast ("supports interface X").
class IInterface {
 public:
  virtual ~IInterface() = default;
};

// The base of every object that data can create. Objects live in std::shared_ptr.
class TAbstractObject : public virtual IInterface,
                        public std::enable_shared_from_this<TAbstractObject> {
 public:
  TAbstractObject() = default;
  TAbstractObject(const TAbstractObject&) = delete;
  TAbstractObject& operator=(const TAbstractObject&) = delete;

  // Subclasses create their owned sub-objects and set their defaults here.
  virtual void Initialize() {}
  // Subclasses take the creation parameters that follow a type string here.
  virtual void SetCreationParam(const std::string& name, const std::string& value);

  template <class I>
  std::shared_ptr<I> As() {
    return std::dynamic_pointer_cast<I>(shared_from_this());
  }
};

using TAbstractObjectPtr = std::shared_ptr<TAbstractObject>;
using ObjectFactory = std::function<TAbstractObjectPtr()>;

// Runs the construction steps that follow the allocation: Initialize, then one
// SetCreationParam per name=value pair of Params ("\" separated).
void ConstructObject(TAbstractObject& object, std::string_view params);

// The object base's constructor for a known class.
template <class T>
std::shared_ptr<T> CreateObject(std::string_view params = {}) {
  auto object = std::make_shared<T>();
  ConstructObject(*object, params);
  return object;
}

struct TClassRecord {
  std::string type_name;  // exactly as registered
  std::type_index class_id;
  ObjectFactory allocate;  // allocation only; construction steps are ConstructObject's
};

// The process-wide table of registered classes, keyed by the CRC-32 of the upper-cased type
// string, in registration order.
class ClassRegistry {
 public:
  static ClassRegistry& Instance();

  // Raises HashTableError("Duplicate entry.") when the type string's key is present.
  void Register(std::string_view type_name, std::type_index class_id, ObjectFactory allocate);
  const TClassRecord* Find(std::string_view type_name) const;
  const TClassRecord* FindClass(std::type_index class_id) const;
  std::size_t size() const { return records_.size(); }

 private:
  std::vector<TClassRecord> records_;
  std::unordered_map<std::uint32_t, std::size_t> by_key_;
  std::unordered_map<std::type_index, std::size_t> first_by_class_;
};

template <class T>
void RegisterObjectClass(std::string_view type_name) {
  ClassRegistry::Instance().Register(type_name, std::type_index(typeid(T)),
                                     [] { return std::make_shared<T>(); });
}

// The type string of the first registration of exactly this class; empty when none.
std::string GetRegisteredTypeName(std::type_index class_id);
inline std::string GetRegisteredTypeName(const TAbstractObject& object) {
  return GetRegisteredTypeName(std::type_index(typeid(object)));
}
template <class T>
std::string GetRegisteredTypeName() {
  return GetRegisteredTypeName(std::type_index(typeid(T)));
}

// Builds an object from "type" or "type{name=value\...}"; nil when the type is unregistered.
TAbstractObjectPtr CreateRegisteredObject(std::string_view text);

// Registers the engine library's classes; safe to call more than once.
void RegisterEngineClasses();

}  // namespace qm
