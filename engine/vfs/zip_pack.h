#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/stream.h"

namespace qm {

// A zip pack read through a caller's stream: its entries are found by name, ignoring ASCII
// letter case, and read whole into memory. The bytes may be hostile: every failure (not a
// zip, a damaged directory, a truncated or corrupt entry, a size no honest entry can have)
// gives nullptr, never an exception or an allocation of a declared size.
class TZipPack {
 public:
  // nullptr when the stream does not hold a zip the reader can open.
  static std::unique_ptr<TZipPack> Open(std::unique_ptr<TStream> source);
  ~TZipPack();
  TZipPack(const TZipPack&) = delete;
  TZipPack& operator=(const TZipPack&) = delete;

  // The whole entry `name` ("/" separators). Of entries whose names differ only in letter
  // case, the first in the directory is found.
  std::unique_ptr<TMemoryStream> ReadEntry(std::string_view name);

  // The entry names as stored, in directory order.
  const std::vector<std::string>& EntryNames() const { return names_; }

  // Entries that would inflate past this are refused whatever they declare.
  static constexpr std::uint64_t kMaxEntrySize = std::uint64_t{256} << 20;

 private:
  struct TEntryPosition {
    std::uint64_t directory_offset;
    std::uint64_t index;
  };
  TZipPack(std::unique_ptr<TStream> source, void* zip);
  void IndexEntries();

  std::unique_ptr<TStream> source_;
  void* zip_;  // the unzip handle
  std::uint64_t source_size_;
  std::unordered_map<std::string, TEntryPosition> entries_;  // by upper-cased name
  std::vector<std::string> names_;
};

}  // namespace qm
