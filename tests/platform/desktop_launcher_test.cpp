/*
 * Checks which addresses and files TDesktopLauncher agrees to open and how it hands them to the
 * opener program. The fixture writes a shell script that acts as the opener; the launcher starts
 * it as a child process, and the test waits for that child and reads back the arguments the script
 * saved. Refused input shows as an empty optional in place of a process id.
 */
#include "platform/desktop_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qm::platform {
namespace {

namespace fs = std::filesystem;

TEST(DesktopLauncher, OpensOnlyWebAndMailUrls) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The scheme is matched without regard to case, a bare "http:/" is too short to count, and a
  // line break spoils an address that starts well.
  const Case cases[] = {
      {"http://example.org/", true},
      {"https://example.org/a?b=c", true},
      {"HTTPS://example.org/", true},
      {"mailto:someone@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"http:/", false},
      {"", false},
      {"https://example.org/\nsecond", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TDesktopLauncher::IsOpenableUrl(c.url), c.openable) << c.url;
}

// An opener that writes the arguments it was given, one per line, into a file beside it.
class LauncherWithRecordingOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: CTest runs the tests of this fixture side by side.
    folder_ = fs::path(QM_TEST_BINARY_DIR) / (std::string("launcher_") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A leftover "args" file from an earlier run could otherwise pass for the output of this one.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    opener_ = folder_ / "opener.sh";
    // The script finds its folder through $0, so the working directory does not matter. The
    // temporary stream closes the file at the end of the statement, before anything runs it.
    std::ofstream(opener_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n";
    fs::permissions(opener_, fs::perms::owner_all);
  }

  // Waits for the child before reading, since the output is complete only once the script has
  // ended; the wait also reaps the process. Without a child the expectation fails and the result
  // is empty.
  std::string RunAndRead(const std::optional<pid_t>& child) {
    EXPECT_TRUE(child.has_value());
    if (!child) return {};
    int status = 0;
    ::waitpid(*child, &status, 0);
    std::ifstream in(folder_ / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
  fs::path opener_;
};

TEST_F(LauncherWithRecordingOpener, UrlArrivesAsOneUninterpretedArgument) {
  TDesktopLauncher launcher(opener_.string());
  // A shell would split this at the space and run the three touch commands; getting it back as one
  // line shows a single, untouched argument.
  const std::string url = "https://example.org/a b;touch pwned;$(touch pwned2)`touch pwned3`";
  EXPECT_EQ(RunAndRead(launcher.OpenUrl(url)), url + "\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned2"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned3"));
  EXPECT_FALSE(launcher.OpenUrl("file:///etc/passwd").has_value());
}

TEST_F(LauncherWithRecordingOpener, OpensExistingPlainFilesByAbsolutePathOnly) {
  TDesktopLauncher launcher(opener_.string());
  const fs::path readme = folder_ / "read me.txt";
  std::ofstream(readme) << "text";
  const fs::path script = folder_ / "run.sh";
  std::ofstream(script) << "#!/bin/sh\n";
  fs::permissions(script, fs::perms::owner_all);
  // The entry has no execute bit, so a check of the mode bits alone would let it through.
  const fs::path entry = folder_ / "game.desktop";
  std::ofstream(entry) << "[Desktop Entry]\n";

  EXPECT_EQ(RunAndRead(launcher.OpenFile(readme.string())), readme.string() + "\n");
  EXPECT_FALSE(launcher.OpenFile((folder_ / "missing.txt").string()).has_value());
  EXPECT_FALSE(launcher.OpenFile(folder_.string()).has_value());
  EXPECT_FALSE(launcher.OpenFile(script.string()).has_value());
  EXPECT_FALSE(launcher.OpenFile(entry.string()).has_value());
  EXPECT_FALSE(launcher.OpenFile("").has_value());
}

TEST(DesktopLauncher, MissingOpenerProgramIsReportedNotRaised) {
  // The address below is an openable one, so the empty result comes from the opener that cannot be
  // started.
  TDesktopLauncher launcher("/nonexistent/opener");
  EXPECT_FALSE(launcher.OpenUrl("https://example.org/").has_value());
}

}  // namespace
}  // namespace qm::platform
