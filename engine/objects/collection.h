#pragma once

#include <string_view>

#include "engine/core/abstract_object.h"
#include "engine/core/collections.h"
#include "engine/core/variant.h"

namespace qm {

// A collection of interface items keyed by name (ASCII letter case ignored), in an order of
// its own.
class ICollection : public virtual IInterface {
 public:
  virtual int GetCount() const = 0;
  // An integer key deletes at that index (nothing outside the list); a string key deletes the
  // named item and raises HashTableError("Hash not found.") when there is none.
  virtual void Delete(const Variant& key) = 0;
  virtual int IndexOf(std::string_view name) const = 0;  // -1 when absent
  virtual bool Contains(std::string_view name) const = 0;
  virtual void Clear() = 0;
};

class TCollection : public TAbstractObject, public virtual ICollection {
 public:
  int GetCount() const override { return items_.GetCount(); }
  void Delete(const Variant& key) override { items_.Delete(key); }
  int IndexOf(std::string_view name) const override { return items_.IndexOf(name); }
  bool Contains(std::string_view name) const override { return items_.Contains(name); }
  void Clear() override { items_.Clear(); }

 protected:
  TInterfaceCollection& Items() { return items_; }
  const TInterfaceCollection& Items() const { return items_; }

 private:
  TInterfaceCollection items_;
};

}  // namespace qm
