/*
 * Keeps a number that moves from the value shown to a target, with settings reached through
 * storage keys and named properties. A write to "value" sets the target; each clock tick then goes
 * through Advance, which steps with animation on and jumps with it off. Only the settings are
 * stored, neither the target nor the number shown.
 */
#include "widgets/controls/counted_value.h"

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TCountedValue::Load(const HierStoragePtr& storage) {
  // Goes through SetAnimation, so loading with animation on also ends a count in progress.
  SetAnimation(ReadStorageBool(storage, "animation", true));
  counter.min_rate_per_second = ReadStorageInt(storage, "minincrementalvaluepersecond", 0);
  counter.budget_ms = ReadStorageInt(storage, "maxincrementaldurationtime", 0);
}

void TCountedValue::Save(const HierStoragePtr& storage) const {
  WriteStorageBool(storage, "animation", animation);
  WriteStorageInt(storage, "minincrementalvaluepersecond", counter.min_rate_per_second);
  WriteStorageInt(storage, "maxincrementaldurationtime", counter.budget_ms);
}

void TCountedValue::SetAnimation(bool value) {
  animation = value;
  if (value) counter.JumpToTarget();
}

bool TCountedValue::Advance(int elapsed_ms) {
  // Tested before moving, so the tick that completes the count still returns true and only the
  // next one returns false.
  if (counter.Complete()) return false;
  if (animation) {
    counter.Advance(elapsed_ms);
  } else {
    counter.JumpToTarget();
  }
  return true;
}

bool TCountedValue::GetProperty(std::string_view name, Variant& value) const {
  if (name == "value") {
    value = counter.Target();
  } else if (name == "current_value") {
    value = counter.Current();
  } else if (name == "animation") {
    value = animation;
  } else if (name == "minincrementalvaluepersecond") {
    value = counter.min_rate_per_second;
  } else if (name == "maxincrementaldurationtime") {
    value = counter.budget_ms;
  } else if (name == "animation_complete") {
    value = counter.Complete();
  } else {
    return false;
  }
  return true;
}

bool TCountedValue::SetProperty(std::string_view name, const Variant& value, bool current_writable) {
  if (name == "animation") {
    if (const auto v = PropertyBool(value)) SetAnimation(*v);
    return true;
  }
  if (name == "current_value" && !current_writable) return false;
  const bool known = name == "value" || name == "current_value" || name == "minincrementalvaluepersecond" ||
                     name == "maxincrementaldurationtime";
  if (!known) return false;
  // Converted only after the name is known: an unknown name returns false whatever its value,
  // while a known name with an unusable value returns true and changes nothing.
  const auto v = PropertyInt(value);
  if (!v) return true;
  if (name == "value") {
    counter.SetTarget(*v);
  } else if (name == "current_value") {
    counter.SetCurrent(*v);
  } else if (name == "minincrementalvaluepersecond") {
    counter.min_rate_per_second = *v;
  } else {
    counter.budget_ms = *v;
  }
  return true;
}

}  // namespace qm
