#pragma once

#include <stdexcept>

namespace qm {

// The error of the keyed tables behind the class registry and the named collections
// ("Duplicate entry.", "Hash not found.").
class HashTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char kDuplicateEntry[] = "Duplicate entry.";
inline constexpr const char kHashNotFound[] = "Hash not found.";

}  // namespace qm
