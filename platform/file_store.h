#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm::platform {

// Writes the whole file or nothing: the bytes go to a temporary file in the target's folder
// (".<name>.XXXXXX"), are flushed to the disk and renamed over the target, so a crash, a
// kill or a full disk leaves either the old file or the new one; a successful write removes
// the temporaries that killed writes of the same target left. The file is private to the
// user (0600). False when the file could not be written (also when the user may not write
// the existing file or the folder); the previous file is then intact.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Creates one folder private to the user (0700). True when it exists as a folder afterwards.
bool CreatePrivateFolder(const std::string& path);

// Takes every right of the group and of others from an existing file or folder; the owner's
// rights stay as they are (a 0500 folder stays 0500). Symbolic links are left alone. False
// when the path does not exist or its mode could not be changed.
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
