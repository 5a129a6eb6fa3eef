#include "engine/vfs/virtual_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>

#include "engine/core/param_string.h"
#include "engine/vfs/resource_reader.h"
#include "engine/vfs/system_path.h"
#include "platform/files.h"

namespace qm {
namespace {

constexpr std::string_view kAppPathMacro = "%apppath%";

// The root that answered the last search, asked first by the next read under it. The zip
// reader is not reentrant, so reads go one at a time.
struct TLastReader {
  std::mutex mutex;
  std::unique_ptr<TResourceReader> reader;
};

TLastReader& LastReader() {
  static TLastReader last;
  return last;
}

// "/" becomes "\" and "%apppath%" the program folder with its trailing "\".
std::string NormalizePath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', '\\');
  std::string folder;
  for (std::size_t at = text.find(kAppPathMacro); at != std::string::npos;
       at = text.find(kAppPathMacro, at + folder.size())) {
    if (folder.empty()) {
      folder = platform::ExecutableFolder();
      std::replace(folder.begin(), folder.end(), '/', '\\');
    }
    text.replace(at, kAppPathMacro.size(), folder);
  }
  return text;
}

std::unique_ptr<TStream> OpenForWriting(const std::string& path) {
  if (StartsWithIgnoringCase(path, kResourcePrefix)) return nullptr;
  std::string target = ToSystemPath(path);
  if (auto existing = FindPathIgnoringCase(target)) {
    target = std::move(*existing);
  } else if (const std::size_t slash = target.rfind('/'); slash != std::string::npos && slash > 0) {
    if (auto folder = FindPathIgnoringCase(target.substr(0, slash))) {
      target = *folder + target.substr(slash);
    }
  }
  return TFileStream::Open(target, TFileStream::Mode::Create);
}

std::unique_ptr<TStream> OpenForReading(std::string path) {
  if (path.find('\\') == std::string::npos) path.insert(0, ".\\");
  TLastReader& last = LastReader();
  std::lock_guard lock(last.mutex);

  // The last root first. When it does not hold the file, the search goes on as usual: what
  // was read before must not decide whether a file is found.
  std::string skipped_root;
  if (last.reader && path.size() > last.reader->root().size() &&
      StartsWithIgnoringCase(path, last.reader->root()) &&
      path[last.reader->root().size()] == '\\') {
    if (auto stream = last.reader->OpenFile(std::string_view(path).substr(last.reader->root().size() + 1))) {
      return stream;
    }
    skipped_root = last.reader->root();
  }

  for (std::size_t cut = path.rfind('\\'); cut != std::string::npos;
       cut = cut == 0 ? std::string::npos : path.rfind('\\', cut - 1)) {
    const std::string_view root = std::string_view(path).substr(0, cut);
    if (!skipped_root.empty() && SameTextAscii(root, skipped_root)) continue;
    auto reader = std::make_unique<TResourceReader>(root);
    if (reader->kind() == TResourceReader::Kind::None) continue;
    if (auto stream = reader->OpenFile(std::string_view(path).substr(cut + 1))) {
      last.reader = std::move(reader);
      return stream;
    }
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<TStream> OpenVirtualFile(std::string_view path, bool for_read) {
  const std::string normalized = NormalizePath(path);
  return for_read ? OpenForReading(normalized) : OpenForWriting(normalized);
}

std::optional<std::string> ReadVirtualFile(std::string_view path) {
  auto stream = OpenVirtualFile(path, true);
  if (!stream) return std::nullopt;
  // Pack entries arrive in memory already: hand their bytes over instead of copying them.
  if (auto* memory = dynamic_cast<TMemoryStream*>(stream.get())) return memory->ReleaseBytes();
  return ReadStreamText(stream.get());
}

std::string ReadStreamText(TStream* stream) {
  if (stream == nullptr || stream->Seek(0, TSeekOrigin::Begin) != 0) return {};
  std::string text;
  const std::int64_t size = stream->Size();
  if (size > 0) text.reserve(static_cast<std::size_t>(std::min<std::int64_t>(size, 1 << 26)));
  constexpr std::size_t kChunk = 64 * 1024;
  for (;;) {
    const std::size_t offset = text.size();
    text.resize(offset + kChunk);
    const std::size_t got = stream->Read(text.data() + offset, kChunk);
    text.resize(offset + got);
    if (got == 0) break;
  }
  return text;
}

bool DirectoryExists(std::string_view path) {
  const auto resolved = FindPathIgnoringCase(ToSystemPath(path));
  struct stat info;
  return resolved && ::stat(resolved->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace qm
