/*
 * Opens and saves storages named by a text descriptor that gives a file and an optional key.
 * Opening tries the cache, then reads, deciphers and parses the file and caches the result; saving
 * goes the other way and drops the cache entry. Before reading or writing, both check that the
 * file resolves to a place inside the program folder. A list of the files being opened stops
 * chains that lead back to themselves.
 */
#include "engine/storage/described_storage.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/param_string.h"
#include "engine/storage/cipher.h"
#include "engine/storage/force_folders.h"
#include "engine/storage/storage_cache.h"
#include "engine/storage/virtual_file_write.h"
#include "engine/storage/xml_storage.h"
#include "engine/vfs/system_path.h"
#include "engine/vfs/virtual_file.h"
#include "platform/files.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

// Looks at whole components: "a..b" passes, while "a/../b" is refused even though it would stay
// inside.
bool HasParentStep(const fs::path& path) {
  return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

// Whether `inner` (both canonical) lies in `folder` or is it.
bool IsWithin(const fs::path& inner, const fs::path& folder) {
  // Compares component by component, so "/app2" does not count as inside "/app", as it would with
  // a text prefix.
  auto f = folder.begin(), i = inner.begin();
  for (; f != folder.end(); ++f, ++i) {
    if (f->empty()) continue;  // the empty element after a trailing "/"
    if (i == inner.end() || *f != *i) return false;
  }
  return true;
}

// The path as the virtual file system finds it: each existing component in the letter case
// it has on disk (a link among them), the missing rest as written.
fs::path AsFoundOnDisk(const fs::path& path) {
  fs::path found;
  for (auto part = path.begin(); part != path.end(); ++part) {
    const fs::path candidate = found / *part;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is missing still counts as
    // found.
    if (fs::exists(fs::symlink_status(candidate, error))) {
      found = candidate;
    } else if (auto match = FindPathIgnoringCase(candidate.string())) {
      found = *match;
    } else {
      for (; part != path.end(); ++part) found /= *part;
      // The inner loop has brought part to the end; without the break the outer loop would step
      // past it.
      break;
    }
  }
  return found;
}

// The files being opened right now: an out-storage chain that comes back to one of them
// would otherwise open without end.
std::vector<std::string>& FilesBeingOpened() {
  static std::vector<std::string> files;
  return files;
}

class OpeningGuard {
 public:
  explicit OpeningGuard(const std::string& file) { FilesBeingOpened().push_back(file); }
  ~OpeningGuard() { FilesBeingOpened().pop_back(); }
  OpeningGuard(const OpeningGuard&) = delete;
  OpeningGuard& operator=(const OpeningGuard&) = delete;

  static bool IsOpening(const std::string& file) {
    const auto& files = FilesBeingOpened();
    return std::any_of(files.begin(), files.end(),
                       [&](const std::string& f) { return SameTextAscii(f, file); });
  }
};

}  // namespace

StorageDescriptor ParseStorageDescriptor(std::string_view descriptor) {
  return {FindNameValue(descriptor, "file").value_or(""),
          FindNameValue(descriptor, "cryptkey").value_or("")};
}

bool IsDescribedFileInsideProgramFolder(std::string_view file) {
  if (file.empty()) return false;
  std::string relative(file);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  const fs::path program_folder = platform::ExecutableFolder();
  fs::path path(relative);
  constexpr std::string_view kAppPath = "%apppath%";
  if (relative.size() >= kAppPath.size() &&
      SameTextAscii(relative.substr(0, kAppPath.size()), kAppPath)) {
    path = program_folder / relative.substr(kAppPath.size());
  } else if (path.is_absolute() || relative.find(':') != std::string::npos ||
             relative.find('%') != std::string::npos || relative.front() == '~') {
    return false;  // absolute, a drive or "res:" form, or a placeholder we do not expand
  } else {
    std::error_code error;
    // A relative name starts from the current folder, not from the program's, so it passes only if
    // that leads into the program folder.
    path = fs::current_path(error) / path;
    if (error) return false;
  }
  if (HasParentStep(path)) return false;
  std::error_code error;
  // The letter case on disk is settled first: a link written in another case could otherwise look
  // like a missing name and stay unresolved.
  const fs::path resolved = fs::weakly_canonical(AsFoundOnDisk(path), error);
  if (error) return false;
  const fs::path folder = fs::weakly_canonical(program_folder, error);
  if (error) return false;
  return IsWithin(resolved, folder) && resolved != folder;
}

HierStoragePtr OpenDescribedStorage(std::string_view descriptor) {
  const StorageDescriptor d = ParseStorageDescriptor(descriptor);
  if (d.file.empty()) return nullptr;
  // The cache is asked by file name alone: a hit skips the checks and the reading, and the
  // descriptor's key plays no part.
  if (auto cached = FindCachedStorage(d.file)) return cached;
  if (!IsDescribedFileInsideProgramFolder(d.file) || OpeningGuard::IsOpening(d.file)) {
    return nullptr;
  }
  // The guard must live until the text is parsed, so that a chain returning to this file gets
  // nullptr.
  OpeningGuard guard(d.file);
  std::string text = ReadVirtualFile(d.file).value_or(std::string());
  if (!d.key.empty()) text = DecryptHexText(text, d.key);
  HierStoragePtr storage = LoadStorageFromText(text);
  AddCachedStorage(d.file, storage);
  return storage;
}

void SaveDescribedStorage(const HierStoragePtr& storage, std::string_view descriptor) {
  const StorageDescriptor d = ParseStorageDescriptor(descriptor);
  // A refused file, a storage that is no root and a root without XML text are left unsaved without
  // an error; StorageWriteError is kept for failures on the disk.
  if (d.file.empty() || !IsDescribedFileInsideProgramFolder(d.file)) return;
  const auto root = std::dynamic_pointer_cast<IHierStorageRoot>(storage);
  if (!root) return;
  const auto xml = root->GetXmlText();
  if (!xml) return;
  const std::string text = d.key.empty() ? *xml : EncryptToHexText(*xml, d.key);
  const std::string path = VirtualWritePath(d.file);
  const auto slash = path.rfind('/');
  // For the path "save/slot/a.xml" the folder is "save/slot", put under the current folder;
  // "a.xml" and "/a.xml" need no folder made.
  if (slash != std::string::npos && slash > 0) {
    std::string folder = path.substr(0, slash);
    if (folder.front() != '/') folder = fs::current_path().string() + "/" + folder;
    if (!ForceFolders(folder)) throw StorageWriteError("cannot create the folder of " + d.file);
  }
  if (!WriteVirtualFileAtomically(d.file, text)) throw StorageWriteError("cannot write " + d.file);
  // Done only after a successful write, so that the next open reads the new text; a throw above
  // leaves the old entry in place.
  DropCachedStorage(d.file);
}

}  // namespace qm
