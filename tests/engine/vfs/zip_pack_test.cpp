/*
 * Checks that a zip pack held in memory gives back an entry's true bytes or nothing at all. The
 * tests make a pack with the fixture or with outside tools, open it from a string, often after
 * damaging that string, and compare what is read with the known contents. Packs and source files
 * lie in a folder under the test binary directory that is not emptied between runs.
 */
#include "engine/vfs/zip_pack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/engine/vfs/zip_fixture.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<TZipPack> OpenBytes(const std::string& bytes) {
  return TZipPack::Open(std::make_unique<TMemoryStream>(bytes));
}

// Turns a null entry into "<nil>" so that one string comparison covers both outcomes. No entry in
// these tests may have that text as its real contents.
std::string EntryText(TZipPack& pack, const std::string& name) {
  auto entry = pack.ReadEntry(name);
  return entry ? entry->Bytes() : "<nil>";
}

class ZipPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(QM_TEST_BINARY_DIR) / "zip_pack_test";
    fs::create_directories(folder_);
  }
  std::string Make(const std::string& file, const std::vector<test::TPackEntry>& entries) {
    return test::MakePack((folder_ / file).string(), entries);
  }
  fs::path folder_;
};

TEST_F(ZipPackTest, FindsEntriesIgnoringCaseAndReadsThemWhole) {
  const std::string compressible(1 << 20, '\0');  // inflates to far more than the pack's size
  // The last two names differ only in case, to pin down which of them a lookup finds. They leave
  // out the third field and so are deflated by default.
  const std::string bytes = Make("kinds.qpk", {{"Stored/One.TXT", "stored text", false},
                                               {"deflated.bin", "deflated text", true},
                                               {"zeros.raw", compressible, true},
                                               {"ONE.txt", "first of two"},
                                               {"one.TXT", "second of two"}});
  // Makes sure that the zeros really were compressed; otherwise the large read would prove nothing
  // about inflating.
  ASSERT_LT(bytes.size(), compressible.size());
  auto pack = OpenBytes(bytes);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(EntryText(*pack, "stored/one.txt"), "stored text");
  EXPECT_EQ(EntryText(*pack, "DEFLATED.BIN"), "deflated text");
  EXPECT_EQ(EntryText(*pack, "zeros.raw"), compressible);
  EXPECT_EQ(EntryText(*pack, "one.txt"), "first of two") << "the first of a case-equal pair";
  EXPECT_EQ(EntryText(*pack, "absent"), "<nil>");
  // Both names of the case-equal pair are listed, although a lookup reaches only the first, and
  // names keep the case they were written with.
  EXPECT_EQ(pack->EntryNames().size(), 5u);
  EXPECT_EQ(pack->EntryNames()[0], "Stored/One.TXT");
}

TEST_F(ZipPackTest, NonPacksDoNotOpen) {
  // In turn: nothing, a cut signature, a long run without a signature, and an end record of the
  // full 22 bytes (4 + 18) whose fields are all at their maximum.
  for (const std::string& bytes : {std::string(), std::string("PK"), std::string(5000, '\0'),
                                   std::string("PK\x05\x06") + std::string(18, '\xff')}) {
    EXPECT_EQ(OpenBytes(bytes), nullptr) << bytes.size();
  }
}

// Whatever a damaged pack does, an entry reads as its true bytes or as nil.
TEST_F(ZipPackTest, EveryTruncationAndFlippedByteGivesTheTrueBytesOrNil) {
  const std::map<std::string, std::string> truth = {{"alpha.txt", "alpha alpha alpha alpha"},
                                                    {"beta.bin", "beta stored"}};
  const std::string good = Make("small.qpk", {{"alpha.txt", truth.at("alpha.txt"), true},
                                              {"beta.bin", truth.at("beta.bin"), false}});
  // Refusing the whole pack is a valid outcome, and so is refusing one entry; only wrong bytes
  // fail. The ASSERT leaves just this lambda, so the loops below go on to the next damaged pack.
  auto check = [&](const std::string& bytes, const std::string& what) {
    auto pack = OpenBytes(bytes);
    if (!pack) return;
    for (const auto& [name, text] : truth) {
      const std::string got = EntryText(*pack, name);
      if (got != "<nil>") {
        ASSERT_EQ(got, text) << what << " " << name;
      }
    }
  };
  for (std::size_t size = 0; size < good.size(); ++size) check(good.substr(0, size), "cut");
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Flips the lowest bit, the highest bit, then all bits: 'a' (0x61) becomes 0x60, 0xE1 and
    // 0x9E.
    for (const char mask : {'\x01', '\x80', '\xff'}) {
      std::string flipped = good;
      flipped[at] = static_cast<char>(flipped[at] ^ mask);
      check(flipped, "flip at " + std::to_string(at));
    }
  }
  // Data damage is caught: by the checksum or by the inflater.
  std::string damaged = good;
  // The entry is stored, not deflated, so its text can be found in the pack as it is. The change
  // keeps the length and leaves the headers alone.
  damaged[good.find("beta stored")] = 'B';
  test::AddFuzzSeed("bad_checksum.qpk", damaged);
  auto pack = OpenBytes(damaged);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(EntryText(*pack, "beta.bin"), "<nil>");
  EXPECT_EQ(EntryText(*pack, "alpha.txt"), truth.at("alpha.txt"));
}

TEST_F(ZipPackTest, DeclaredSizesNoHonestEntryCanHaveAreRefused) {
  const std::string good = Make("sizes.qpk", {{"deflated.txt", std::string(3000, 'd'), true},
                                              {"stored.txt", std::string(100, 's'), false}});
  struct Case {
    const char* name;
    std::uint32_t compressed, uncompressed;
  };
  const std::uint32_t pack_size = static_cast<std::uint32_t>(good.size());
  // Deflate expands at most about 1032 to 1, so 20 bytes can give some 20,640. The 100u << 20 case
  // (104,857,600) is far above that, while 20 * 1000 lies below it and so cannot be ruled out by
  // the ratio alone.
  const Case cases[] = {
      {"deflated.txt", 20, 0xFFFFFFF0u},           // absurd
      {"deflated.txt", 20, 100u << 20},            // far beyond what 20 bytes inflate to
      {"deflated.txt", pack_size + 1, 3000},       // more compressed bytes than the pack
      {"stored.txt", 100, 101},                    // stored bytes never expand
      {"stored.txt", pack_size - 10, pack_size - 10},  // runs past the end of the pack
      {"deflated.txt", 20, 20 * 1000},             // credible, but the data end early
  };
  for (const Case& test : cases) {
    std::string bytes = good;
    test::SetDeclaredSizes(bytes, test.name, test.compressed, test.uncompressed);
    test::AddFuzzSeed(std::string("size_") + std::to_string(test.uncompressed), bytes);
    auto pack = OpenBytes(bytes);
    // Bad sizes must cost only the entry: the pack itself still opens, and reading the entry gives
    // nil.
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(EntryText(*pack, test.name), "<nil>") << test.name << " " << test.uncompressed;
  }
}

// Other writers put zip64 size fields on small entries (the zip command with -fz, streaming
// writers): the 32-bit sizes then read 0xFFFFFFFF and the true ones sit in the extra field.
TEST_F(ZipPackTest, EntriesWithZip64SizeFieldsFromOtherWritersReadWhole) {
  const std::map<std::string, std::string> truth = {
      {"a.txt", "small text\n"},
      {"Sub/zeros.raw", std::string(200000, '\0')},
      {"Sub/noise.bin", [] {
         // A fixed start value gives the same noise in each run. The unsigned product wraps modulo
         // 2^32 and the top byte is taken, as the low bits of such a generator repeat quickly; the
         // first byte is 0xD3.
         std::string noise(5000, '\0');
         std::uint32_t state = 12345;
         for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
         return noise;
       }()}};
  const fs::path sources = folder_ / "zip64_sources";
  // Writing a file does not create its folder, so "Sub" must exist before the loop below.
  fs::create_directories(sources / "Sub");
  for (const auto& [name, bytes] : truth) test::WriteBytes((sources / name).string(), bytes);

  const fs::path by_zip = folder_ / "by_zip.qpk";
  const fs::path by_python = folder_ / "by_python.qpk";
  // The zip command updates an archive that already exists, so one left by an earlier run must go
  // first. Python opens its pack with 'w', which starts afresh.
  fs::remove(by_zip);
  // Running inside the source folder makes the stored names relative, equal to the keys of the
  // truth map.
  const std::string zip_command = "cd '" + sources.string() + "' && zip -q -fz '" +
                                  by_zip.string() + "' a.txt Sub/zeros.raw Sub/noise.bin";
  ASSERT_EQ(std::system(zip_command.c_str()), 0) << "the zip command (scripts/install-deps.sh)";
  // The script takes the pack path, the source folder and then the entry names as its arguments.
  const std::string python_command =
      "python3 -c \"import sys, zipfile\n"
      "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as pack:\n"
      "  for name in sys.argv[3:]:\n"
      "    with pack.open(name, 'w', force_zip64=True) as entry:\n"
      "      entry.write(open(sys.argv[2] + '/' + name, 'rb').read())\n\" '" +
      by_python.string() + "' '" + sources.string() + "' a.txt Sub/zeros.raw Sub/noise.bin";
  ASSERT_EQ(std::system(python_command.c_str()), 0) << "python3 (scripts/install-deps.sh)";

  for (const fs::path& file : {by_zip, by_python}) {
    const std::string bytes = test::ReadBytes(file.string());
    test::AddFuzzSeed(file.filename().string(), bytes);
    auto pack = OpenBytes(bytes);
    ASSERT_NE(pack, nullptr) << file;
    for (const auto& [name, text] : truth) {
      const std::string got = EntryText(*pack, name);
      // Comparing inside EXPECT_TRUE keeps a failure from printing up to 200,000 raw bytes; the
      // sizes are shown instead.
      EXPECT_TRUE(got == text) << file.filename() << " " << name << ": " << got.size()
                               << " bytes read of " << text.size();
    }
  }
  // The zip command stores the noise as it is; a changed byte of it fails the checksum.
  std::string damaged = test::ReadBytes(by_zip.string());
  // The first 64 bytes are enough to locate the noise, and the search succeeds only if it was
  // stored uncompressed. Offset 100 then falls well inside its 5000 bytes.
  const std::size_t noise_at = damaged.find(truth.at("Sub/noise.bin").substr(0, 64));
  ASSERT_NE(noise_at, std::string::npos);
  damaged[noise_at + 100] = static_cast<char>(damaged[noise_at + 100] ^ 0x20);
  auto pack = OpenBytes(damaged);
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(EntryText(*pack, "Sub/noise.bin") == "<nil>") << "damaged noise read";
  EXPECT_EQ(EntryText(*pack, "a.txt"), truth.at("a.txt"));
}

}  // namespace
}  // namespace qm
