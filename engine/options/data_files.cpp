/*
 * Reads and writes whole text files by joining a file name to the data or program folder, with the
 * same line-end conversion in both directions. It can also move a data file aside under a numbered
 * name, so that its old name becomes free.
 */
#include "engine/options/data_files.h"

#include "engine/options/app_folders.h"
#include "engine/options/file_access.h"
#include "platform/file_store.h"

namespace qm {

namespace {

// Expects `folder` to end in "/". Backslashes become "/", so "saves\a.txt" names a file in the
// subfolder "saves".
std::string InFolder(const std::string& folder, const std::string& file_name) {
  std::string path = folder + file_name;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

bool SaveTextFile(std::string_view text, const std::string& path) {
  const bool written = platform::WriteFileAtomically(path, AsCrLfLines(text));
  // Asks whether the file is there, not whether the write succeeded, so an earlier file left by a
  // failed write is made private as well.
  if (platform::IsRegularFile(path)) ApplyEveryoneAccess(path);
  return written;
}

}  // namespace

std::string AsCrLfLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines += "\r\n";
      // Takes the pair as one break; without this skip "a\r\nb" would gain an empty line between
      // "a" and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += c;
    }
  }
  // Closes an unfinished last line. Empty text stays empty, and text already converted comes out
  // unchanged.
  if (!text.empty() && text.back() != '\r' && text.back() != '\n') lines += "\r\n";
  return lines;
}

std::string LoadDataFile(const std::string& file_name) {
  const auto bytes = platform::ReadWholeFile(InFolder(GetDataFolder(), file_name));
  return bytes ? AsCrLfLines(*bytes) : std::string();
}

bool SaveDataFile(std::string_view text, const std::string& file_name) {
  return SaveTextFile(text, InFolder(GetDataFolder(), file_name));
}

bool SaveAppFile(std::string_view text, const std::string& file_name) {
  return SaveTextFile(text, InFolder(GetAppFolder(), file_name));
}

std::string DamagedCopyName(const std::string& file_name, int copy) {
  std::string name = file_name + ".damaged";
  if (copy > 1) name += "-" + std::to_string(copy);
  return name;
}

std::optional<std::string> MoveDataFileAside(const std::string& file_name) {
  const std::string folder = GetDataFolder();
  const std::string path = InFolder(folder, file_name);
  for (int copy = 1; copy <= kMaxDamagedCopies; ++copy) {
    const std::string name = DamagedCopyName(file_name, copy);
    switch (platform::MoveWithoutReplacing(path, InFolder(folder, name))) {
      case platform::TMoveResult::Moved: return name;
      // Goes on with the next `copy` of the for loop: when "a.txt.damaged" is taken,
      // "a.txt.damaged-2" is tried. The move itself reports the taken name, so no separate check
      // can go stale in between.
      case platform::TMoveResult::TargetTaken: continue;
      case platform::TMoveResult::Failed: return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace qm
