/*
 * Cuts a path at its first slash; splitting the tail again gives the next head.
 */
#include "widgets/core/widget_path.h"

namespace qm {

TWidgetPathSplit SplitWidgetPath(std::string_view path) {
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos) return {path, {}};
  if (slash == 0) return {path.substr(0, 1), path.substr(1)};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace qm
