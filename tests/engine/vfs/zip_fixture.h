#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm::test {

struct TPackEntry {
  std::string name;
  std::string bytes;
  bool deflate = true;
};

// Writes a zip pack of `entries` to `path` with the zip writer and answers its bytes. Every
// pack made here is also kept as a seed of the zip-pack fuzzer (build/fuzz-corpus/zip_pack).
std::string MakePack(const std::string& path, const std::vector<TPackEntry>& entries);

// Rewrites the sizes that the local and the central header of entry `name` declare.
void SetDeclaredSizes(std::string& pack, const std::string& name, std::uint32_t compressed,
                      std::uint32_t uncompressed);

// Keeps `bytes` as a fuzzer seed named after the running test and `label`.
void AddFuzzSeed(const std::string& label, const std::string& bytes);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace qm::test
