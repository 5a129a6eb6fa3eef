/*
 * Starts a child program, waits for it with a time limit and ends it when asked. The id from
 * SpawnProcess must be passed to WaitForProcess or StopProcess, because an ended child stays a
 * zombie until it is reaped. StopProcess uses WaitForProcess for its grace period.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <thread>

extern char** environ;

namespace qm::testing {
namespace {

// Our environment with the caller's entries laid over it: a name appears once, so the
// child's getenv cannot find an older value first.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
  std::map<std::string, std::string> entries;
  const auto add = [&entries](const std::string& entry) {
    const auto equals = entry.find('=');
    // Entries without an equals sign are left out; the map also sorts the result by name.
    if (equals != std::string::npos) entries[entry.substr(0, equals)] = entry;
  };
  for (char** e = environ; *e != nullptr; ++e) add(*e);
  for (const auto& entry : overrides) add(entry);
  std::vector<std::string> merged;
  for (auto& [name, entry] : entries) merged.push_back(std::move(entry));
  return merged;
}

// The pointers refer into the given strings, which must outlive the spawn call unchanged. The
// closing null marks the end of the array for posix_spawnp.
std::vector<char*> PointerArray(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const auto& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::optional<pid_t> SpawnProcess(const SpawnOptions& options) {
  if (options.arguments.empty()) return std::nullopt;
  const std::vector<std::string> environment = MergedEnvironment(options.environment);
  std::vector<char*> argv = PointerArray(options.arguments);
  std::vector<char*> envp = PointerArray(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (options.quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  if (!options.working_folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, options.working_folder.c_str());
  // The descriptors are made inheritable here only for the spawn: the other children the test
  // starts never hold them.
  for (int fd : options.inherited_fds) ::fcntl(fd, F_SETFD, 0);
  pid_t pid = 0;
  // The error number is the return value; errno is not the place to look.
  const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  // Done before the failure check, so the descriptors are close-on-exec again either way.
  for (int fd : options.inherited_fds) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return pid;
}

std::optional<int> WaitForProcess(pid_t pid, std::chrono::milliseconds limit) {
  std::optional<int> code;
  Eventually(
      [&] {
        int status = 0;
        const pid_t answer = ::waitpid(pid, &status, WNOHANG);
        // A child ended by SIGKILL, signal 9, gives 137. This wait reaps the child, so a second
        // call for the same id gives -1.
        if (answer == pid) code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (answer < 0) code = -1;  // not our child (any more)
        return code.has_value();
      },
      limit, std::chrono::milliseconds(10));
  return code;
}

void StopProcess(pid_t pid, std::chrono::milliseconds grace) {
  // kill treats 0 and negative ids as process groups, which could hit the test itself.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // An answer of -1 also stops here, so SIGKILL is not sent to an id that is no longer our child.
  if (WaitForProcess(pid, grace)) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace qm::testing
