#include "engine/options/file_access.h"

#include <set>

#include "platform/file_store.h"

namespace qm {

namespace {

// The paths already done in this run.
std::set<std::string>& DonePaths() {
  static std::set<std::string> paths;
  return paths;
}

}  // namespace

void ApplyEveryoneAccess(const std::string& path) {
  auto& done = DonePaths();
  if (done.count(path) != 0) return;
  if (platform::MakePrivate(path)) done.insert(path);
}

}  // namespace qm
