#pragma once

#include <ostream>

#include "engine/core/variant.h"

namespace qm {

// Lets test failures show the values that differ.
inline void PrintTo(const Variant& value, std::ostream* out) {
  static constexpr const char* kKinds[] = {"unassigned", "null", "bool", "int", "float", "string"};
  *out << kKinds[static_cast<int>(value.kind())] << ' ' << value.AsString();
}

}  // namespace qm
