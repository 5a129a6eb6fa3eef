// Opens arbitrary bytes as a zip pack, the way "res:" packs are opened from memory, and reads
// every entry it lists, by its name and by that name in other letter case.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/stream.h"
#include "engine/vfs/zip_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto pack = qm::TZipPack::Open(std::make_unique<qm::TMemoryViewStream>(data, size));
  if (!pack) return 0;
  const auto names = pack->EntryNames();
  for (const std::string& name : names) {
    if (auto entry = pack->ReadEntry(name)) entry->ReleaseBytes();
    std::string upper = name;
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    pack->ReadEntry(upper);
  }
  return 0;
}
