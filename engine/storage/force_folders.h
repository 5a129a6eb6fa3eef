#pragma once

#include <string>

namespace qm {

// Creates every missing folder of `path` ("/" or "\" separated), parents first, private to
// the user. True when the path is shorter than three characters or the folder exists
// afterwards; std::invalid_argument for an empty path.
bool ForceFolders(const std::string& path);

}  // namespace qm
