/*
 * Replaces a file's contents with a block of bytes, testing the stream only after closing it
 * because a failed open, write or final flush all leave it failed.
 */
#include "tools/audio_authoring/file_output.h"

#include <cstdio>
#include <fstream>

namespace qm::tools {

bool WriteBinaryFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace qm::tools
