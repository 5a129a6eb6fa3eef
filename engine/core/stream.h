#pragma once

// Byte streams: files, memory, and the read-buffered file that zip packs are read through.
// Streams never raise: a failed read or write delivers fewer bytes, a failed seek answers -1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qm {

enum class TSeekOrigin { Begin, Current, End };

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Up to `count` bytes; fewer only at the end of the stream or on an error.
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // The number of bytes written.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // The new position from the start, or -1 (position unchanged) when it cannot be set.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
  virtual std::int64_t Size() = 0;
};

// A file of the operating system, unbuffered. `path` uses "/".
class TFileStream : public TStream {
 public:
  enum class Mode {
    Read,   // an existing regular file, read only
    Create  // created, or truncated when it exists, write only; new files are private (0600)
  };
  // nullptr when the file cannot be opened.
  static std::unique_ptr<TFileStream> Open(const std::string& path, Mode mode);
  ~TFileStream() override;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;

 protected:
  explicit TFileStream(int fd) : fd_(fd) {}
  static int OpenDescriptor(const std::string& path, Mode mode);
  std::size_t ReadFromFile(void* buffer, std::size_t count);
  std::int64_t SeekFile(std::int64_t offset, TSeekOrigin origin);

 private:
  int fd_;
};

// A read-only file read through a 1000-byte buffer, so that the many small reads of a zip
// reader do not each reach the operating system. Seek empties the buffer; Write writes
// nothing.
class TBufferedFileStream : public TFileStream {
 public:
  static constexpr std::size_t kBufferSize = 1000;

  static std::unique_ptr<TBufferedFileStream> Open(const std::string& path);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Position() override { return file_position_ - (end_ - next_); }

 private:
  using TFileStream::TFileStream;
  std::array<unsigned char, kBufferSize> buffer_{};
  std::size_t next_ = 0;  // next unread byte of the buffer
  std::size_t end_ = 0;   // bytes in the buffer
  std::int64_t file_position_ = 0;
};

// A growable block of memory. Seeking past the end is allowed; a write there fills the gap
// with zeros.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Position() override { return static_cast<std::int64_t>(position_); }
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

  const std::string& Bytes() const { return bytes_; }
  // Hands the bytes over and leaves the stream empty.
  std::string ReleaseBytes() {
    std::string bytes;
    bytes.swap(bytes_);
    position_ = 0;
    return bytes;
  }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

// Reads a block of memory that the caller keeps alive (embedded data); Write writes nothing.
class TMemoryViewStream : public TStream {
 public:
  TMemoryViewStream(const void* data, std::size_t size)
      : data_(static_cast<const unsigned char*>(data)), size_(size) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Position() override { return static_cast<std::int64_t>(position_); }
  std::int64_t Size() override { return static_cast<std::int64_t>(size_); }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

}  // namespace qm
