#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace qm::platform {

// Data blobs built into the executable (the "res:" packs). The build turns files into
// sources whose registration function (see cmake/EmbedData.cmake) the program calls at
// start-up; nothing registers itself from a static initialiser.
struct TEmbeddedData {
  const unsigned char* bytes;
  std::size_t size;
};

// Registers `bytes` under `name` (ASCII letter case ignored), replacing an earlier blob of
// that name. The bytes must live as long as the process.
void RegisterEmbeddedData(std::string_view name, const unsigned char* bytes, std::size_t size);

// Nothing when no blob has that name.
std::optional<TEmbeddedData> FindEmbeddedData(std::string_view name);

}  // namespace qm::platform
