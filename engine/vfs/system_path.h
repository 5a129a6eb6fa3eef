#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Data paths use "\" (and accept "/"); the system's paths use "/".
std::string ToSystemPath(std::string_view data_path);

// The data was authored for a file system that ignores letter case. The path itself when it
// exists; otherwise the existing path whose components equal it ignoring ASCII letter case
// (of several candidates in one folder, the first in byte order); nothing when some
// component has no match.
std::optional<std::string> FindPathIgnoringCase(const std::string& system_path);

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace qm
