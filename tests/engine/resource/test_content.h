#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm::resource_test {

// The folder the build fills with pictures and fonts made by our tools.
inline std::string ContentFolder() { return std::string(QM_TEST_BINARY_DIR) + "/engine/resource/content"; }
inline std::string ContentPath(const std::string& name) { return ContentFolder() + "/" + name; }

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline std::vector<std::uint8_t> ReadContent(const std::string& name) { return ReadBytes(ContentPath(name)); }

}  // namespace qm::resource_test
