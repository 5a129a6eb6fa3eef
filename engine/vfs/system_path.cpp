/*
 * Maps data paths onto a file system that may distinguish letter case. FindPathIgnoringCase first
 * tries the path as given and otherwise rebuilds it from left to right, listing a folder only
 * where a component does not exist as spelled.
 */
#include "engine/vfs/system_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/core/param_string.h"

namespace qm {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

// The entry of `folder` equal to `name` ignoring letter case; the first in byte order.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
  // An empty folder means the first component of a relative path, which is sought in the current
  // directory.
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    // Taking the smallest name makes the result independent of listing order: "Data" wins over
    // "data". It is copied because the next readdir may overwrite the entry.
    if (SameTextAscii(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
  }
  ::closedir(dir);
  return best;
}

}  // namespace

std::string ToSystemPath(std::string_view data_path) {
  std::string path(data_path);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::optional<std::string> FindPathIgnoringCase(const std::string& system_path) {
  if (system_path.empty()) return std::nullopt;
  if (Exists(system_path)) return system_path;
  std::string resolved = system_path.front() == '/' ? "/" : "";
  std::size_t start = 0;
  while (start <= system_path.size()) {
    std::size_t end = system_path.find('/', start);
    if (end == std::string::npos) end = system_path.size();
    const std::string_view component(system_path.data() + start, end - start);
    // At the last component end is the path's size, so start moves beyond it and the loop ends.
    start = end + 1;
    if (component.empty()) continue;
    const std::string folder = resolved;
    if (!resolved.empty() && resolved.back() != '/') resolved += '/';
    // Marks where this component begins, so that a match can replace just its spelling. For
    // "Data/UI.png" stored as "data/ui.PNG", `resolved` becomes "data" and then "data/ui.PNG".
    const std::size_t base = resolved.size();
    resolved += component;
    if (component == "." || component == ".." || Exists(resolved)) continue;
    const auto match = FindEntryIgnoringCase(folder, component);
    if (!match) return std::nullopt;
    resolved.replace(base, std::string::npos, *match);
  }
  return resolved;
}

// Compares characters, not path components: "database" starts with "data", so a caller matching
// folders must also check for the separator that follows.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

}  // namespace qm
