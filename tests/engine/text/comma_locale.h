#pragma once

#include <string>

namespace qm::testing {

// Sets LC_NUMERIC to a German locale, whose decimal mark is a comma, for the object's
// lifetime. A system without that locale gets it compiled into the test build folder
// (localedef and the locale sources of the "locales" package); when even that fails,
// active() is false and the caller skips.
class ScopedCommaLocale {
 public:
  ScopedCommaLocale();
  ~ScopedCommaLocale();
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

  bool active() const { return active_; }

 private:
  std::string previous_locale_;
  bool active_ = false;
};

}  // namespace qm::testing
