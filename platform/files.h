#pragma once

#include <string>

namespace qm::platform {

// The folder of the running executable, with a trailing "/" (from /proc/self/exe).
std::string ExecutableFolder();

}  // namespace qm::platform
