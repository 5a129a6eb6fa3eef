/*
 * Builds zip packs for the pack tests, spoils their headers on request and keeps copies as fuzzer
 * seeds. A pack goes to disk through the zip writer, is read back whole as a string, and is saved
 * again as a seed before the caller gets it. Tests then damage that string in memory, so the file
 * on disk keeps the good pack.
 */
#include "tests/engine/vfs/zip_fixture.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm::test {

namespace fs = std::filesystem;

std::string MakePack(const std::string& path, const std::vector<TPackEntry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  EXPECT_NE(zip, nullptr) << path;
  // EXPECT_NE records the failure but goes on, so this return keeps a null handle from the calls
  // below.
  if (zip == nullptr) return {};
  for (const TPackEntry& entry : entries) {
    zip_fileinfo info{};
    EXPECT_EQ(zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    entry.deflate ? Z_DEFLATED : 0, Z_BEST_COMPRESSION, 0),
              ZIP_OK);
    EXPECT_EQ(zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size())),
              ZIP_OK);
    EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  // Closing writes the central directory, so the file must not be read back before this.
  EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
  std::string bytes = ReadBytes(path);
  AddFuzzSeed(fs::path(path).filename().string(), bytes);
  return bytes;
}

namespace {

std::uint32_t Get16(const std::string& bytes, std::size_t at) {
  // Without the unsigned casts a byte of 0x80 or more would be sign-extended and spoil the length.
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

}  // namespace

void SetDeclaredSizes(std::string& pack, const std::string& name, std::uint32_t compressed,
                      std::uint32_t uncompressed) {
  struct THeader {
    const char* signature;
    std::size_t name_length, name, sizes;
  };
  const THeader headers[] = {{"PK\x03\x04", 26, 30, 18}, {"PK\x01\x02", 28, 46, 20}};
  for (const THeader& header : headers) {
    int patched = 0;
    for (std::size_t at = pack.find(header.signature); at != std::string::npos;
         at = pack.find(header.signature, at + 1)) {
      // Keeps the length read in bounds, and compare() from throwing on a start past the end.
      if (at + header.name > pack.size()) break;
      // The signature may also turn up inside entry data; only a header followed by exactly this
      // name is patched.
      if (pack.compare(at + header.name, Get16(pack, at + header.name_length), name) != 0) continue;
      Put32(pack, at + header.sizes, compressed);
      Put32(pack, at + header.sizes + 4, uncompressed);
      ++patched;
    }
    EXPECT_EQ(patched, 1) << name;
  }
}

void AddFuzzSeed(const std::string& label, const std::string& bytes) {
  const fs::path folder = fs::path(QM_TEST_BINARY_DIR).parent_path() / "fuzz-corpus" / "zip_pack";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Gives names such as "ZipPackTest.NonPacksDoNotOpen_label"; a repeated label in one test
  // overwrites the earlier seed.
  const std::string prefix = test ? std::string(test->test_suite_name()) + "." + test->name() : "seed";
  WriteBytes((folder / (prefix + "_" + label)).string(), bytes);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace qm::test
