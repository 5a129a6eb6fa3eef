/*
 * Creates a folder path by recursing into the parent before the folder itself, so a failure at one
 * level stops the deeper ones.
 */
#include "engine/storage/force_folders.h"

#include <stdexcept>

#include "platform/file_store.h"

namespace qm {

bool ForceFolders(const std::string& path) {
  if (path.empty()) throw std::invalid_argument("ForceFolders: empty path");
  std::string native = path;
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  if (native.size() < 3 || platform::IsFolder(native)) return true;
  const auto slash = native.rfind('/');
  // For "/abc" the slash is at 0, and recursing on the empty text before it would throw.
  if (slash != std::string::npos && slash > 0 && !ForceFolders(native.substr(0, slash))) {
    return false;
  }
  return platform::CreatePrivateFolder(native);
}

}  // namespace qm
