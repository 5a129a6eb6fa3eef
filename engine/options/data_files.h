#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Whole text files in the data folder and the program folder. They are handled as lines:
// reading and writing both end every line with carriage return and line feed, whatever line
// breaks the text had ("a\nb" is written and read as "a\r\nb\r\n").
std::string AsCrLfLines(std::string_view text);

// The text of the data folder's file; empty when it does not exist or cannot be read.
std::string LoadDataFile(const std::string& file_name);

// Writes the whole file or nothing (a temporary file renamed over the old one) and makes it
// private to the user. False when it was not written; the previous file is then intact.
bool SaveDataFile(std::string_view text, const std::string& file_name);
bool SaveAppFile(std::string_view text, const std::string& file_name);

// The names a damaged file of the data folder is kept under: "<file_name>.damaged", then
// "<file_name>.damaged-2", "-3", ... up to kMaxDamagedCopies.
inline constexpr int kMaxDamagedCopies = 1000;
std::string DamagedCopyName(const std::string& file_name, int copy);

// Moves whatever stands under the data folder's file name (a damaged file, a folder) aside,
// byte for byte, under the first free damaged-copy name; a copy kept before is never
// replaced. The name it got, or nothing when it could not be moved: it is then as it was.
std::optional<std::string> MoveDataFileAside(const std::string& file_name);

}  // namespace qm
