#pragma once

// Widget paths: names joined by "/", with "." (the widget itself), ".." (its owner) and
// "window:" (the screen's root widget) as special segments.

#include <string>
#include <string_view>
#include <utility>

namespace qm {

struct TWidgetPathSplit {
  std::string_view head;
  std::string_view tail;
};

// Head is the text before the first "/", Tail the text after it; without "/" Head is the
// whole path; a path that starts with "/" gives Head "/" and the rest; "" gives two "".
// Both views point into Path.
TWidgetPathSplit SplitWidgetPath(std::string_view path);

}  // namespace qm
