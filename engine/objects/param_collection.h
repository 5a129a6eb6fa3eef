#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.h"
#include "engine/objects/param.h"
#include "engine/objects/persist_collection.h"

namespace qm {

// Named variant parameters, keyed by name with ASCII letter case ignored, in the order they
// were first set. Stored as "params" with one "param" element per parameter.
class IParamCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when there is no such parameter.
  virtual ParamPtr GetParam(const Variant& key) const = 0;
  // Adds the parameter under its name; a present name is not added again.
  virtual void AddParam(const ParamPtr& param) = 0;
  // Sets the named parameter's value, creating the parameter when there is none.
  virtual void SetParam(std::string_view name, const Variant& value) = 0;
  // The named parameter's value, or `def` when there is none.
  virtual Variant GetParamValue(std::string_view name, const Variant& def) const = 0;
  // The named parameter; the same as GetParam with a string key, without making a Variant.
  virtual ParamPtr FindParam(std::string_view name) const = 0;
};
using ParamCollectionPtr = std::shared_ptr<IParamCollection>;

class TParamCollection : public TPersistCollection, public virtual IParamCollection {
 public:
  void Initialize() override;
  void Delete(const Variant& key) override;
  void Clear() override;
  // Each creation pair becomes a parameter with a text value.
  void SetCreationParam(const std::string& name, const std::string& value) override;

  ParamPtr GetParam(const Variant& key) const override;
  void AddParam(const ParamPtr& param) override;
  void SetParam(std::string_view name, const Variant& value) override;
  Variant GetParamValue(std::string_view name, const Variant& def) const override;
  ParamPtr FindParam(std::string_view name) const override;

  // The named parameter's value, nil when there is none; valid until the parameter or the
  // collection changes. The allocation-free read for per-frame property access.
  const Variant* FindValue(std::string_view name) const;

 protected:
  // An element's "name" and "value" (as text) through SetParam, so a repeated name keeps the
  // last value.
  void LoadItem(const HierStoragePtr& item_storage) override;
  // The parameter's own save: "name", "value", and "type" for registered parameter classes.
  bool SaveItem(const std::shared_ptr<IInterface>& item, const HierStoragePtr& item_storage) override;

 private:
  // Every change goes through the members above, which keep params_ in step with the items.
  using TPersistCollection::Items;
  void Append(const ParamPtr& param, std::string_view name);
  IParam* Find(std::string_view name) const;

  // The items as parameters, position for position: lookups on the per-frame path of
  // property reads need neither a cast nor a reference count.
  std::vector<IParam*> params_;
};

// A new collection holding a copy of every name and value of `source`, in order; nil for a
// nil source.
ParamCollectionPtr CloneParamCollection(const ParamCollectionPtr& source);

}  // namespace qm
