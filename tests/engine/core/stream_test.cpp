/*
 * Checks the file, buffered file and memory streams against known bytes. The file tests work in a
 * scratch folder that the fixture empties before each test, while the memory tests need no setup.
 * Shared rules run through them: a seek past the end succeeds, a seek before the start returns -1,
 * a read comes up short only at the end, and a read-only stream reports 0 bytes written.
 */
#include "engine/core/stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace qm {
namespace {

namespace fs = std::filesystem;

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test has a folder of its own name, so tests do not see each other's files. It is
    // emptied before the test and not afterwards, which leaves the files there to look at.
    folder_ = fs::path(QM_TEST_BINARY_DIR) / "stream_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the path is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  fs::path folder_;
};

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // i * 7 alone repeats every 256 bytes. The slow i / 251 term breaks that: byte 0 is 0 but byte
  // 256 is 1, so a read from the wrong block shows up.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

// Random seeks and reads of every size through the buffer must see the file's bytes.
TEST_F(StreamTest, BufferedFileReadsMatchTheFileWhereverItSeeks) {
  const std::string bytes = Pattern(5000);
  auto stream = TBufferedFileStream::Open(WriteFile("data.bin", bytes));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Size(), 5000);
  std::mt19937 random(7);
  std::string got(3000, '\0');
  for (int step = 0; step < 500; ++step) {
    switch (random() % 3) {
      case 0: {
        // Targets reach 5199, past the 5000 bytes, because seeking there must succeed and the next
        // read must give nothing.
        const auto target = static_cast<std::int64_t>(random() % 5200);
        ASSERT_EQ(stream->Seek(target, TSeekOrigin::Begin), target);
        break;
      }
      case 1:
        stream->Seek(-static_cast<std::int64_t>(random() % 300), TSeekOrigin::End);
        break;
      default: {
        const std::int64_t at = stream->Position();
        // Mixes reads under 40 bytes with reads of up to 2999, which still fit the 3000-byte
        // target.
        const std::size_t want = random() % 2 ? random() % 40 : random() % 3000;
        const std::size_t n = stream->Read(got.data(), want);
        // The test for the end comes first because the unsigned subtraction would wrap for a
        // position past 5000.
        const std::size_t available = at >= 5000 ? 0 : 5000 - static_cast<std::size_t>(at);
        ASSERT_EQ(n, std::min(want, available)) << "fewer bytes only at the end";
        // substr throws for a start beyond the size, so the position is capped at 5000, where it
        // gives an empty string.
        ASSERT_EQ(got.substr(0, n), bytes.substr(static_cast<std::size_t>(std::min<std::int64_t>(at, 5000)), n));
        ASSERT_EQ(stream->Position(), at + static_cast<std::int64_t>(n));
      }
    }
  }
  EXPECT_EQ(stream->Seek(-1, TSeekOrigin::Begin), -1);
  EXPECT_EQ(stream->Write("x", 1), 0u);
}

TEST_F(StreamTest, FileStreamCreatesTruncatesAndRefusesFolders) {
  const std::string path = WriteFile("out.txt", "old and long contents");
  {
    // The inner block closes the writer before the file is opened for reading.
    auto out = TFileStream::Open(path, TFileStream::Mode::Create);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Write("new", 3), 3u);
  }
  auto in = TFileStream::Open(path, TFileStream::Mode::Read);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->Size(), 3);
  char text[8] = {};
  EXPECT_EQ(in->Read(text, sizeof text), 3u);
  EXPECT_STREQ(text, "new");
  const std::string fresh = (folder_ / "fresh.txt").string();
  ASSERT_NE(TFileStream::Open(fresh, TFileStream::Mode::Create), nullptr);
  // A newly created file must grant nothing to the group or to others.
  EXPECT_EQ(fs::status(fresh).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);

  EXPECT_EQ(TFileStream::Open(folder_.string(), TFileStream::Mode::Read), nullptr);
  EXPECT_EQ(TBufferedFileStream::Open(folder_.string()), nullptr);
  EXPECT_EQ(TFileStream::Open((folder_ / "missing").string(), TFileStream::Mode::Read), nullptr);
  EXPECT_EQ(TFileStream::Open((folder_ / "no" / "x").string(), TFileStream::Mode::Create), nullptr);
}

TEST(MemoryStream, GrowsOnWriteAndFillsGapsWithZeros) {
  TMemoryStream stream;
  EXPECT_EQ(stream.Write("abc", 3), 3u);
  // Seeking past the end does not grow the data. The write at 5 does, and fills bytes 3 and 4 with
  // zeros.
  EXPECT_EQ(stream.Seek(2, TSeekOrigin::End), 5);
  EXPECT_EQ(stream.Write("z", 1), 1u);
  EXPECT_EQ(stream.Bytes(), std::string("abc\0\0z", 6));
  // 6 - 7 is before the start, so the seek fails and the position stays at 6.
  EXPECT_EQ(stream.Seek(-7, TSeekOrigin::Current), -1);
  EXPECT_EQ(stream.Position(), 6);
  EXPECT_EQ(stream.Seek(1, TSeekOrigin::Begin), 1);
  char two[2];
  EXPECT_EQ(stream.Read(two, 2), 2u);
  EXPECT_EQ(std::string(two, 2), "bc");
}

TEST(MemoryViewStream, ReadsTheBlockAndWritesNothing) {
  const char block[] = "0123456789";
  // The length 10 leaves out the literal's closing zero.
  TMemoryViewStream stream(block, 10);
  char out[16] = {};
  EXPECT_EQ(stream.Seek(-3, TSeekOrigin::End), 7);
  EXPECT_EQ(stream.Read(out, sizeof out), 3u);
  EXPECT_STREQ(out, "789");
  EXPECT_EQ(stream.Seek(20, TSeekOrigin::Begin), 20);
  EXPECT_EQ(stream.Read(out, 1), 0u);
  EXPECT_EQ(stream.Write("x", 1), 0u);
}

}  // namespace
}  // namespace qm
