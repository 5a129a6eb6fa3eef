#pragma once

// The virtual file system: every data file is opened by a relative data path ("\" or "/"
// separators), and the same path works whether the file lies in a folder or in a zip pack
// that stands in for a folder (see TResourceReader). Reading walks from the deepest folder of
// the path upwards and keeps the root that answered last, which is asked first next time.
// Nothing here raises: a missing file, a damaged pack or a failing entry gives nullptr.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/stream.h"

namespace qm {

// Reading: a stream of the file, searched as described above; "%apppath%" stands for the
// program folder, a bare name is looked for in the current folder. Writing: a file created or
// truncated (its folder must exist); nullptr for a "res:" path. Paths that do not exist as
// written are matched ignoring letter case.
std::unique_ptr<TStream> OpenVirtualFile(std::string_view path, bool for_read);

// The whole file; nothing when it cannot be opened.
std::optional<std::string> ReadVirtualFile(std::string_view path);

// The whole stream from its start; empty for nullptr or on an error.
std::string ReadStreamText(TStream* stream);

// True when the path (letter case ignored where it does not exist as written) is a folder.
bool DirectoryExists(std::string_view path);

}  // namespace qm
