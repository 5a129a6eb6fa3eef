#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qm::tools {

// Writes the bytes to `path`; false (with a message on stderr) when that fails.
bool WriteBinaryFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace qm::tools
