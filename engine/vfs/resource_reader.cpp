/*
 * Binds a root name to a folder or a zip pack once, in the constructor, and then serves files from
 * whichever was found. The choice is recorded in kind_, which OpenFile uses to go to the disk or
 * to ReadZipEntry. Paths on disk are resolved through FindPathIgnoringCase, so roots and folder
 * files match in any ASCII letter case.
 */
#include "engine/vfs/resource_reader.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/vfs/system_path.h"
#include "platform/embedded_data.h"

namespace qm {
namespace {

// The stat call keeps a plain file with the root's name from passing as a folder; the constructor
// then tries that file as a pack.
std::optional<std::string> ExistingFolder(const std::string& system_path) {
  auto path = FindPathIgnoringCase(system_path);
  struct stat info;
  if (!path || ::stat(path->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return path;
}

std::unique_ptr<TZipPack> OpenPackFile(const std::string& path) {
  auto stream = TBufferedFileStream::Open(path);
  return stream ? TZipPack::Open(std::move(stream)) : nullptr;
}

}  // namespace

TResourceReader::TResourceReader(std::string_view root) : root_(root) {
  if (!root_.empty() && root_.back() == '\\') root_.pop_back();
  // An empty root, or one that was just "\", stays None.
  if (root_.empty()) return;
  if (StartsWithIgnoringCase(root_, kResourcePrefix)) {
    // sizeof counts the terminating zero, hence the - 1: "res:fonts" looks up "fonts".
    const auto blob = platform::FindEmbeddedData(std::string_view(root_).substr(sizeof kResourcePrefix - 1));
    if (blob) pack_ = TZipPack::Open(std::make_unique<TMemoryViewStream>(blob->bytes, blob->size));
  } else {
    const std::string system_root = ToSystemPath(root_);
    // The folder is tried first, so a folder "data" hides a "data.qpk" beside it.
    if (auto folder = ExistingFolder(system_root)) {
      folder_ = std::move(*folder);
      kind_ = Kind::Folder;
      return;
    }
    // A file named like the root is the pack, or nothing: the ".qpk" beside it is not tried.
    if (const auto file = FindPathIgnoringCase(system_root)) {
      pack_ = OpenPackFile(*file);
    } else if (const auto pack_file = FindPathIgnoringCase(system_root + kPackExtension)) {
      pack_ = OpenPackFile(*pack_file);
    }
  }
  // A pack that was missing or failed to open leaves pack_ null and the kind None.
  if (pack_) kind_ = Kind::Zip;
}

std::unique_ptr<TStream> TResourceReader::OpenFile(std::string_view name) {
  if (kind_ == Kind::Zip) return ReadZipEntry(name);
  if (kind_ != Kind::Folder) return nullptr;
  const auto path = FindPathIgnoringCase(folder_ + "/" + ToSystemPath(name));
  return path ? TFileStream::Open(*path, TFileStream::Mode::Read) : nullptr;
}

std::unique_ptr<TStream> TResourceReader::ReadZipEntry(std::string_view name) {
  if (!pack_) return nullptr;
  std::string entry(name);
  // Entries are looked up with "/" while data paths use "\".
  std::replace(entry.begin(), entry.end(), '\\', '/');
  return pack_->ReadEntry(entry);
}

}  // namespace qm
