/*
 * Switches the numeric category of the process locale to one with a decimal comma and puts the
 * former one back. The constructor notes the current setting and tries the installed locale. If
 * that fails, it looks for a compiled copy in the test build folder, has localedef make one when
 * there is none, points LOCPATH at it and tries again. The destructor restores the locale but not
 * LOCPATH.
 */
#include "tests/engine/text/comma_locale.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace qm::testing {
namespace {

constexpr char kLocaleName[] = "de_DE.UTF-8";

bool UsesDecimalComma() {
  const std::lconv* conventions = std::localeconv();
  return conventions && conventions->decimal_point && conventions->decimal_point[0] == ',';
}

bool SelectCommaLocale() {
  return std::setlocale(LC_NUMERIC, kLocaleName) != nullptr && UsesDecimalComma();
}

bool RunLocaledef(const std::string& output) {
  std::vector<std::string> args = {"localedef", "-i", "de_DE", "-f", "UTF-8", output};
  std::vector<char*> argv;
  // These pointers refer to the strings in args, so args must not change until the process has
  // been started.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "localedef", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid;  // warnings give a non-zero status; the files count
}

// Compiles the locale into <test build folder>/locales once; parallel test processes each
// build into a folder of their own and the first rename wins.
bool ProvideLocaleInBuildFolder() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(QM_TEST_BINARY_DIR) / "locales";
  const fs::path target = root / kLocaleName;
  std::error_code error;
  if (!fs::exists(target / "LC_NUMERIC", error)) {
    fs::create_directories(root, error);
    const fs::path scratch = root / ("build-" + std::to_string(getpid()));
    if (RunLocaledef(scratch.string()) && fs::exists(scratch / "LC_NUMERIC", error)) {
      fs::rename(scratch, target, error);
    }
    // If another process renamed first, the rename onto its filled folder fails and this build is
    // deleted here.
    fs::remove_all(scratch, error);
  }
  setenv("LOCPATH", root.c_str(), 1);
  return fs::exists(target / "LC_NUMERIC", error);
}

}  // namespace

ScopedCommaLocale::ScopedCommaLocale() {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because a later setlocale call may overwrite the string it returned.
  previous_locale_ = previous ? previous : "C";
  active_ = SelectCommaLocale() || (ProvideLocaleInBuildFolder() && SelectCommaLocale());
}

ScopedCommaLocale::~ScopedCommaLocale() {
  std::setlocale(LC_NUMERIC, previous_locale_.c_str());
}

}  // namespace qm::testing
