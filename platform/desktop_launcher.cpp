/*
 * Checks a URL or file path and hands it to the opener program as a child process. OpenUrl and
 * OpenFile do the checks, and Spawn starts the child without waiting for it. Finished children are
 * collected at the next Spawn and in the destructor, so no thread or signal handler is needed.
 */
#include "platform/desktop_launcher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

extern char** environ;

namespace qm::platform {

namespace {

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

TDesktopLauncher::TDesktopLauncher(std::string opener) : opener_(std::move(opener)) {}

TDesktopLauncher::~TDesktopLauncher() { ReapFinished(); }

bool TDesktopLauncher::IsOpenableUrl(const std::string& url) {
  const bool known_scheme = StartsWithIgnoringCase(url, "http://") ||
                            StartsWithIgnoringCase(url, "https://") ||
                            StartsWithIgnoringCase(url, "mailto:");
  if (!known_scheme) return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // As a signed char, a UTF-8 byte above 0x7F would be negative and so be refused as a control
    // character.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

std::optional<pid_t> TDesktopLauncher::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) return std::nullopt;
  return Spawn(url);
}

std::optional<pid_t> TDesktopLauncher::OpenFile(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::error_code error;
  // An absolute path begins with a slash, so a file name with a leading dash cannot pass for an
  // option.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return std::nullopt;
  struct stat info {};
  if (::stat(absolute.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  // Opening an executable or a launcher entry would run it.
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return std::nullopt;
  if (StartsWithIgnoringCase(absolute.extension().string(), ".desktop")) return std::nullopt;
  return Spawn(absolute.string());
}

std::optional<pid_t> TDesktopLauncher::Spawn(const std::string& argument) {
  ReapFinished();
  std::string program = opener_;
  std::string target = argument;
  char* argv[] = {program.data(), target.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return std::nullopt;
  children_.push_back(child);
  return child;
}

void TDesktopLauncher::ReapFinished() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    // 0 means still running, so that child stays listed; its id (finished) or -1 (not ours to wait
    // for) drops it.
    return ::waitpid(child, &status, WNOHANG) != 0;
  });
}

}  // namespace qm::platform
