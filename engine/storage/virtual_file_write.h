#pragma once

#include <string>
#include <string_view>

namespace qm {

// The file-system path that the virtual file system writes for `path`: "\" becomes "/",
// "%apppath%" the program folder, and an existing file or folder that matches ignoring
// letter case is used as it is spelt. Empty for a "res:" path, which cannot be written.
std::string VirtualWritePath(std::string_view path);

// Writes the whole file at VirtualWritePath(path) or nothing (see WriteFileAtomically);
// false when it was not written. No folders are created.
bool WriteVirtualFileAtomically(std::string_view path, std::string_view bytes);

}  // namespace qm
