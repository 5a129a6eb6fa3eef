#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::platform {

// Writes the whole file or nothing: the bytes go to a temporary file in the target's folder,
// are flushed to the disk and renamed over the target, so a crash, a kill or a full disk
// leaves either the old file or the new one. The file is private to the user (0600).
// False when the file could not be written; the previous file is then intact.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Creates one folder private to the user (0700). True when it exists as a folder afterwards.
bool CreatePrivateFolder(const std::string& path);

// Restricts an existing file (0600) or folder (0700) to the user. Symbolic links are left
// alone. False when the path does not exist or its mode could not be changed.
bool MakePrivate(const std::string& path);

// The whole content of a regular file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

bool IsFolder(const std::string& path);
bool IsRegularFile(const std::string& path);
// Anything at the path: a file, a folder, also a symbolic link whose target is missing.
bool PathExists(const std::string& path);

enum class TMoveResult { Moved, TargetTaken, Failed };

// Renames `from` to `to` in the same file system, whatever `from` is (a file keeps its bytes,
// a folder its contents), unless something is at `to` already: that is never replaced.
// Where the file system cannot rename without replacing, a file is linked under the new name
// and then unlinked from the old one. After Failed or TargetTaken `from` is as it was.
TMoveResult MoveWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace qm::platform
