#pragma once

// The counting value of the number label and the animated bar, with the keys and
// properties both share.

#include <string_view>

#include "engine/core/variant.h"
#include "engine/storage/hier_storage.h"
#include "widgets/controls/value_counter.h"

namespace qm {

// Storage keys (all always saved):
//   "animation"                     yes/no       yes  count towards a new value; no jumps
//   "minincrementalvaluepersecond"  integer      0    the smallest step per second
//   "maxincrementaldurationtime"    integer ms   0    the count's time budget; 0 jumps
// Properties: those three, "value" (the target, read and write, not stored),
// "current_value" (the number shown, read only unless the owner allows writes) and
// "animation_complete" (read only: the value is shown).
class TCountedValue {
 public:
  TValueCounter counter;
  bool animation = true;

  void Load(const HierStoragePtr& storage);
  void Save(const HierStoragePtr& storage) const;
  // Switching animation on shows the target at once.
  void SetAnimation(bool value);
  // One clock tick; false when the value is already shown.
  bool Advance(int elapsed_ms);

  // False for names that are not these.
  bool GetProperty(std::string_view name, Variant& value) const;
  // False for names that are not these; a value that does not convert is ignored.
  bool SetProperty(std::string_view name, const Variant& value, bool current_writable);
};

}  // namespace qm
