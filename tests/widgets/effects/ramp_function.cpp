/*
 * Calculates a test value that moves in a straight line with the time it is given.
 */
#include "tests/widgets/effects/ramp_function.h"

#include <algorithm>

#include "engine/core/abstract_object.h"
#include "engine/objects/storage_values.h"

namespace qm::testing {
namespace {

// GetCellLinkName returns a reference, so the empty name for unused cells must outlive the call.
const std::string kNoName;

}  // namespace

const std::string& TTestRampFunction::GetCellLinkName(int col, int row) const {
  if (row != 0) return kNoName;
  if (col == 0) return output_;
  if (col == 1) return input_;
  return kNoName;
}

void TTestRampFunction::Calculate() {
  // With "over" at 0 the share is 1, so the value jumps to its end without a division. Going from
  // 255 to 0 over 30 ms, 10 ms gives 170.
  const float share = over_ > 0 ? std::clamp(clock_ / over_, 0.0f, 1.0f) : 1.0f;
  value_ = from_ + (to_ - from_) * share;
}

void TTestRampFunction::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  output_ = ReadStorageString(storage, "output", "");
  from_ = static_cast<float>(ReadStorageFloat(storage, "from", 0));
  to_ = static_cast<float>(ReadStorageFloat(storage, "to", 0));
  over_ = static_cast<float>(ReadStorageFloat(storage, "over", 1));
}

void RegisterRampFunction() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterObjectClass<TTestRampFunction>("test_ramp");
}

}  // namespace qm::testing
