/*
 * Keeps objects in a process-wide table so that a float cell can name one by number. Acquiring
 * fills a free slot or appends one, resolving looks the slot up, and releasing empties it and
 * queues its handle for reuse. Slot does the checking for both resolve and release.
 */
#include "scripting/params/cell_references.h"

#include <vector>

#include "scripting/numeric.h"

namespace qm {
namespace {

// Handles stay below 2^24, where every whole number is exact in a float.
constexpr std::int64_t kMaxHandles = 1 << 24;

// A slot is null exactly while its handle waits in free_handles.
struct ReferenceTable {
  std::vector<std::shared_ptr<IInterface>> slots;  // handle h is slots[h - 1]
  std::vector<std::int64_t> free_handles;
};

ReferenceTable& Table() {
  static ReferenceTable table;
  return table;
}

std::shared_ptr<IInterface>* Slot(float handle) {
  ReferenceTable& table = Table();
  const std::int64_t h = TruncOrZero(handle);
  // The comparison rejects fractions: 2.5 truncates to 2, which differs from 2.5.
  if (h < 1 || h > static_cast<std::int64_t>(table.slots.size()) || static_cast<float>(h) != handle) {
    return nullptr;
  }
  std::shared_ptr<IInterface>& slot = table.slots[static_cast<std::size_t>(h - 1)];
  // An empty slot counts as not held, so a second release cannot queue the same handle twice.
  return slot ? &slot : nullptr;
}

}  // namespace

float AcquireCellReference(std::shared_ptr<IInterface> object) {
  if (!object) return 0.0f;
  ReferenceTable& table = Table();
  std::int64_t handle;
  if (!table.free_handles.empty()) {
    // The latest released handle is reused first, so a stale copy of it may then name a different
    // object.
    handle = table.free_handles.back();
    table.free_handles.pop_back();
  } else {
    // The highest handle is 16777215; beyond it the caller gets 0, no object.
    if (static_cast<std::int64_t>(table.slots.size()) + 1 >= kMaxHandles) return 0.0f;
    table.slots.emplace_back();
    handle = static_cast<std::int64_t>(table.slots.size());
  }
  table.slots[static_cast<std::size_t>(handle - 1)] = std::move(object);
  return static_cast<float>(handle);
}

void ReleaseCellReference(float handle) {
  if (std::shared_ptr<IInterface>* slot = Slot(handle)) {
    slot->reset();
    Table().free_handles.push_back(TruncOrZero(handle));
  }
}

std::shared_ptr<IInterface> ResolveCellReference(float handle) {
  std::shared_ptr<IInterface>* slot = Slot(handle);
  return slot ? *slot : nullptr;
}

}  // namespace qm
