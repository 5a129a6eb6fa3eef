#pragma once

// Checks our level files and level lists: the picture's size and characters, the numeric
// values, and that the clues have exactly one solution that line logic reaches.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nonogram_checker/nonogram_solver.h"

namespace qm::tools {

struct LevelReport {
  std::string source;  // the file, or the list entry and its file
  int rows = 0;
  int cols = 0;
  std::vector<std::string> problems;  // empty: the level is fit to ship

  bool Ok() const { return problems.empty(); }
};

// Characters "0" to "5" only, exactly `rows` rows of exactly `cols` characters; the reasons
// to refuse the picture, empty when there are none.
std::vector<std::string> CheckPictureShape(int rows, int cols,
                                           const std::vector<std::string>& row_texts);
// The picture's full cells: any character other than "0".
Grid PictureGrid(int rows, int cols, const std::vector<std::string>& row_texts);
// Why the clues of `picture` make no fair puzzle: not unique, or unique but beyond line logic.
// Empty when they are fair.
std::string CheckSolvability(const Grid& picture);

// A level document's text.
LevelReport CheckLevelText(std::string_view text);
LevelReport CheckLevelFile(const std::filesystem::path& file);

struct ListReport {
  std::vector<std::string> problems;  // of the list itself
  std::vector<LevelReport> levels;    // one per entry whose file could be read

  bool Ok() const;
};

// A level list: the root "levels", or the first "levels" element inside the document (a main
// screen). Each entry's "filename" is a data path ("\" separators) below `root`.
ListReport CheckLevelListText(std::string_view text, const std::filesystem::path& root);
ListReport CheckLevelListFile(const std::filesystem::path& file, const std::filesystem::path& root);

}  // namespace qm::tools
