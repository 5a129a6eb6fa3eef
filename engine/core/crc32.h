#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

// Standard reflected CRC-32 (polynomial 0xEDB88320, initial 0xFFFFFFFF, final complement).
std::uint32_t Crc32(std::string_view bytes);

// The key of a name in the class registry and the named collections: the CRC-32 of the
// name with ASCII a-z turned into A-Z, so lookups ignore ASCII letter case.
std::uint32_t NameKey(std::string_view name);

}  // namespace qm
