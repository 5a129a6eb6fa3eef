#pragma once

// Programs a test starts and waits for: an argument vector and environment handed to
// posix_spawn (never a shell), a wait with a time limit, and a kill for what outlives a test.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace qm::testing {

struct SpawnOptions {
  std::vector<std::string> arguments;   // the program first; searched in PATH
  std::vector<std::string> environment; // "NAME=value" entries that replace or add to ours
  std::string working_folder;           // empty: the test's own
  bool quiet = false;                   // standard output and error to /dev/null
  std::vector<int> inherited_fds;       // descriptors the child keeps (as they are numbered here)
};

// The child's id, or nothing when it cannot be started.
std::optional<pid_t> SpawnProcess(const SpawnOptions& options);

// The exit code once the child has ended within the limit (128 + the signal when a signal
// ended it), else nothing and the child keeps running.
std::optional<int> WaitForProcess(pid_t pid, std::chrono::milliseconds limit);

// Ends the child: a polite SIGTERM, then SIGKILL if it is still there after `grace`; reaps it.
void StopProcess(pid_t pid, std::chrono::milliseconds grace);

// Polls `check` until it holds or the limit passes; the last answer.
template <class Check>
bool Eventually(Check check, std::chrono::milliseconds limit,
                std::chrono::milliseconds poll = std::chrono::milliseconds(20));

}  // namespace qm::testing

#include <thread>

template <class Check>
bool qm::testing::Eventually(Check check, std::chrono::milliseconds limit, std::chrono::milliseconds poll) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (check()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(poll);
  }
}
