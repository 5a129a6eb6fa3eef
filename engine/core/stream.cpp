/*
 * Implements byte streams over file descriptors and memory. The file classes share OpenDescriptor,
 * ReadFromFile and SeekFile; the buffered one adds a read buffer and keeps its own count of how
 * far the descriptor has advanced. The buffered and memory streams turn every seek into an
 * absolute position through SeekTarget before changing any state, so a refused seek leaves them
 * where they were. Short transfers and -1 are the only signs of failure.
 */
#include "engine/core/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace qm {
namespace {

// The absolute position a seek asks for; -1 when it falls before the start or overflows.
std::int64_t SeekTarget(TStream& stream, std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = 0;
  // A stream that uses this helper must override Position(), because the inherited version calls
  // Seek and would come back here without end.
  if (origin == TSeekOrigin::Current) base = stream.Position();
  if (origin == TSeekOrigin::End) base = stream.Size();
  // Size() answers -1 when the file cannot be queried.
  if (base < 0) return -1;
  if (offset < 0 && base + offset < 0) return -1;
  // Comparing against max - offset avoids the signed overflow that adding first could cause.
  if (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset) return -1;
  return base + offset;
}

}  // namespace

// ---- TFileStream

int TFileStream::OpenDescriptor(const std::string& path, Mode mode) {
  // O_CLOEXEC keeps the descriptor from leaking into programs started by exec.
  if (mode == Mode::Create) return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info;
  // A folder opens for reading on Linux, but it is not a file.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::unique_ptr<TFileStream> TFileStream::Open(const std::string& path, Mode mode) {
  const int fd = OpenDescriptor(path, mode);
  if (fd < 0) return nullptr;
  // The constructor is protected, so make_unique cannot reach it. From here the object owns fd and
  // closes it in its destructor.
  return std::unique_ptr<TFileStream>(new TFileStream(fd));
}

TFileStream::~TFileStream() { ::close(fd_); }

std::size_t TFileStream::ReadFromFile(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd_, out + done, count - done);
    // A signal interrupted the call before any byte was moved, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    // Zero means end of file and a negative result an error; both end the loop with the bytes
    // gathered so far.
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) { return ReadFromFile(buffer, count); }

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  const auto* in = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, in + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::int64_t TFileStream::SeekFile(std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == TSeekOrigin::Begin ? SEEK_SET
                     : origin == TSeekOrigin::Current ? SEEK_CUR
                                                      : SEEK_END;
  const off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
  return result < 0 ? -1 : static_cast<std::int64_t>(result);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  return SeekFile(offset, origin);
}

std::int64_t TFileStream::Size() {
  struct stat info;
  return ::fstat(fd_, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

// ---- TBufferedFileStream

std::unique_ptr<TBufferedFileStream> TBufferedFileStream::Open(const std::string& path) {
  const int fd = OpenDescriptor(path, Mode::Read);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TBufferedFileStream>(new TBufferedFileStream(fd));
}

std::size_t TBufferedFileStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    if (next_ < end_) {
      const std::size_t n = std::min(end_ - next_, count - done);
      std::memcpy(out + done, buffer_.data() + next_, n);
      next_ += n;
      done += n;
      continue;
    }
    const std::size_t rest = count - done;
    // The buffer is empty at this point. With 300 bytes buffered, a request for 2500 copies those
    // 300 and reads the other 2200 straight into the caller's memory. ReadFromFile already repeats
    // short reads, so there is nothing to loop for afterwards.
    if (rest >= kBufferSize) {  // a large request goes to the file directly
      const std::size_t n = ReadFromFile(out + done, rest);
      file_position_ += static_cast<std::int64_t>(n);
      done += n;
      break;
    }
    end_ = ReadFromFile(buffer_.data(), kBufferSize);
    next_ = 0;
    // Counts what the descriptor has delivered, not what the caller has taken. After a first read
    // of 10 bytes from a large file this is 1000 with 990 unread, so Position() answers 10.
    file_position_ += static_cast<std::int64_t>(end_);
    if (end_ == 0) break;
  }
  return done;
}

std::int64_t TBufferedFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const std::int64_t target = SeekTarget(*this, offset, origin);
  // The descriptor is usually ahead of the caller's position, so a relative seek must be made
  // absolute first. The buffer is dropped only once the seek has succeeded.
  if (target < 0 || SeekFile(target, TSeekOrigin::Begin) < 0) return -1;
  next_ = end_ = 0;
  file_position_ = target;
  return target;
}

// ---- TMemoryStream

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  // The position may lie past the end, where the subtraction below would wrap around.
  if (position_ >= bytes_.size()) return 0;
  const std::size_t n = std::min(count, bytes_.size() - position_);
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  // The second test protects the subtraction in the third. A zero count returns early, so it never
  // grows the block.
  if (count == 0 || position_ > bytes_.max_size() || count > bytes_.max_size() - position_) {
    return 0;
  }
  // Writing 2 bytes at position 10 of a 4-byte block makes it 12 long, with bytes 4 to 9 zero.
  if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const std::int64_t target = SeekTarget(*this, offset, origin);
  if (target < 0) return -1;
  position_ = static_cast<std::size_t>(target);
  return target;
}

// ---- TMemoryViewStream

std::size_t TMemoryViewStream::Read(void* buffer, std::size_t count) {
  // As in TMemoryStream, a position past the end reads nothing.
  if (position_ >= size_) return 0;
  const std::size_t n = std::min(count, size_ - position_);
  std::memcpy(buffer, data_ + position_, n);
  position_ += n;
  return n;
}

std::int64_t TMemoryViewStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const std::int64_t target = SeekTarget(*this, offset, origin);
  if (target < 0) return -1;
  position_ = static_cast<std::size_t>(target);
  return target;
}

}  // namespace qm
