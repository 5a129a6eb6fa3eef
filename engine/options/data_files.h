#pragma once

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

}  // namespace qm
