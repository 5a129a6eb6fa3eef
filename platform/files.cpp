/*
 * Resolves the /proc/self/exe link and cuts the path after its last slash.
 */
#include "platform/files.h"

#include <unistd.h>

#include <climits>

namespace qm::platform {

std::string ExecutableFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "./";
  // readlink adds no terminating zero, so n gives the length.
  std::string path(buffer, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace qm::platform
