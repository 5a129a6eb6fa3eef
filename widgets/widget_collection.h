#pragma once

// The child lists of groups: widgets by position and by name (letter case ignored), with the
// per-frame passes over them.

#include <memory>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/collection.h"
#include "widgets/widget.h"

namespace qm {

class ISimpleWidgetCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when there is no such widget.
  virtual WidgetPtr GetWidget(const Variant& key) const = 0;
  virtual WidgetPtr GetWidgetByIndex(int index) const = 0;
  virtual WidgetPtr GetWidgetByName(std::string_view name) const = 0;
  // Under the widget's name; nil is ignored and a taken name is refused.
  virtual void AddWidget(const WidgetPtr& widget) = 0;
  virtual void AddWidgetNamed(const WidgetPtr& widget, std::string_view name) = 0;
};

class IWidgetCollection : public virtual ISimpleWidgetCollection {
 public:
  // Sorted collections keep their children in ascending z, equal z in insertion order.
  virtual bool IsSorted() const = 0;
  virtual void SetSorted(bool value) = 0;
  // A stable pass that moves children whose z dropped below their predecessor's.
  virtual void SortByZ() = 0;
  // The clock pass: one tick per child and frame, children added meanwhile included.
  virtual void AdvanceAll(int elapsed_ms) = 0;
  // Repaints, detaches and deletes the dead children.
  virtual void RemoveDead() = 0;
  virtual void SetPropertyAll(std::string_view name, const Variant& value) = 0;
  // The dirty pass of every child that is or was visible.
  virtual void UpdateAll(bool force_old, bool force_new) = 0;
  // The owner every child gets; nil detaches nothing.
  virtual void SetOwner(const WidgetOwnerPtr& owner) = 0;
  virtual void DetachAll() = 0;
  // A child was added, removed or repainted screen area since the last clock pass.
  virtual bool IsChanged() const = 0;
};

}  // namespace qm
