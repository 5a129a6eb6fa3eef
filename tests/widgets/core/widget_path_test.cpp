/*
 * Checks how a widget path is split into its first name and the rest, one table row per shape of
 * path.
 */
#include "widgets/core/widget_path.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(SplitWidgetPath, SplitsAtTheFirstSlash) {
  struct Case {
    const char* what;
    const char* path;
    const char* head;
    const char* tail;
  };
  // A leading slash is itself the head, so "/a/b" gives "/" and "a/b". After a name the slash is
  // dropped: "a/" gives "a" and an empty tail.
  const Case cases[] = {
      {"empty", "", "", ""},
      {"one name", "button", "button", ""},
      {"two names", "panel/button", "panel", "button"},
      {"three names keep the rest", "a/b/c", "a", "b/c"},
      {"leading slash", "/a/b", "/", "a/b"},
      {"slash alone", "/", "/", ""},
      {"trailing slash", "a/", "a", ""},
      {"owner", "../x", "..", "x"},
      {"window", "window:/a", "window:", "a"},
  };
  for (const Case& c : cases) {
    const auto [head, tail] = SplitWidgetPath(c.path);
    EXPECT_EQ(head, c.head) << c.what;
    EXPECT_EQ(tail, c.tail) << c.what;
  }
}

}  // namespace
}  // namespace qm
