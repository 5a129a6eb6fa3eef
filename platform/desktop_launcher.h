#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace qm::platform {

// Opens URLs and files with the desktop's default application. The opener program is started
// directly with an argument vector, never through a shell, so nothing in a name is interpreted.
class TDesktopLauncher {
 public:
  explicit TDesktopLauncher(std::string opener = "xdg-open");
  ~TDesktopLauncher();
  TDesktopLauncher(const TDesktopLauncher&) = delete;
  TDesktopLauncher& operator=(const TDesktopLauncher&) = delete;

  // Only http, https and mailto URLs without control characters; the child's process id, or
  // nothing when refused or when the opener could not be started.
  std::optional<pid_t> OpenUrl(const std::string& url);
  // Only an existing regular file that is not executable and not a desktop launcher entry,
  // handed over by its absolute path.
  std::optional<pid_t> OpenFile(const std::string& path);

  static bool IsOpenableUrl(const std::string& url);

 private:
  std::optional<pid_t> Spawn(const std::string& argument);
  void ReapFinished();

  std::string opener_;
  std::vector<pid_t> children_;
};

}  // namespace qm::platform
