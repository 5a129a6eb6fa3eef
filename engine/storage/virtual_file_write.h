#pragma once

#include <string>
#include <string_view>

#include "engine/vfs/virtual_file.h"

namespace qm {

// Writes the whole file at VirtualWritePath(path) or nothing (see WriteFileAtomically);
// false when it was not written. No folders are created.
bool WriteVirtualFileAtomically(std::string_view path, std::string_view bytes);

}  // namespace qm
