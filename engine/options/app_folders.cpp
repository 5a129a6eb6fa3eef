/*
 * Works out where the program's files live. The data folder starts from a per-user base, to which
 * the maker and product levels are added when they can be created; without a base the executable's
 * folder is used.
 */
#include "engine/options/app_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/options/file_access.h"
#include "engine/storage/force_folders.h"
#include "platform/file_store.h"
#include "platform/files.h"

namespace qm {

namespace {

std::string HomeFolder() {
  // HOME counts only as an absolute path; otherwise the user's password entry is asked.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    // getpwuid may reuse its storage on a later call, so the text is copied into the returned
    // string.
    return entry->pw_dir;
  }
  return {};
}

// The user's data folder, created when missing; empty when there is none to be had.
std::string CommonDataFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    std::string home = HomeFolder();
    while (!home.empty() && home.back() == '/') home.pop_back();
    // A home of "/" is stripped to nothing by the loop above and counts as no home.
    if (home.empty()) return {};
    base = home + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return ForceFolders(base) ? base : std::string();
}

}  // namespace

std::string GetAppFolder() { return platform::ExecutableFolder(); }

std::string GetDataFolder() {
  const std::string base = CommonDataFolder();
  if (base.empty()) return GetAppFolder();
  std::string folder = base + "/";
  const std::string maker = folder + kMakerName;
  if (platform::CreatePrivateFolder(maker)) {
    ApplyEveryoneAccess(maker);
    const std::string product = maker + "/" + kProductName;
    // Only success here moves the answer on; when the product folder fails, the result is still
    // the base folder, not the maker's.
    if (platform::CreatePrivateFolder(product)) {
      folder = product + "/";
      ApplyEveryoneAccess(product);
    }
  }
  return folder;
}

}  // namespace qm
