// Checks nonogram level files and level lists before they ship. A level is refused when its
// rows differ from its "rows" and "cols", when it uses other characters than "0" to "5",
// when "rows", "cols", "errors", "hints" or "cup_time" is no whole number, when its clues
// (plain run lengths) have a second solution, or when line logic alone cannot solve it.
//
//   qm_nonogram_checker [--root DIR] [--list LIST.xml]... [LEVEL.xml | FOLDER]...
//
// FOLDER: every *.xml file in it is a level file. LIST.xml: a level list, or any document
// with a "levels" element (a main screen); each entry's "filename" is a data path below DIR
// (default: the current folder). Prints one line per level; exit code 0 when every level and
// list is fit, 1 when something is refused, 2 for a wrong command line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nonogram_checker/level_check.h"

namespace {

namespace fs = std::filesystem;
using qm::tools::LevelReport;

struct Options {
  fs::path root = ".";
  std::vector<fs::path> lists;
  std::vector<fs::path> levels;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--root" || arg == "--list") {
      if (i + 1 >= argc) return false;
      if (arg == "--root") options.root = argv[++i];
      else options.lists.emplace_back(argv[++i]);
    } else if (arg.starts_with("--")) {
      return false;
    } else {
      options.levels.emplace_back(arg);
    }
  }
  return !options.lists.empty() || !options.levels.empty();
}

// The level files named, folders expanded to their *.xml files in name order; a folder
// without one goes to `empty_folders`.
std::vector<fs::path> LevelFiles(const std::vector<fs::path>& paths,
                                 std::vector<fs::path>& empty_folders) {
  std::vector<fs::path> files;
  for (const fs::path& path : paths) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
      files.push_back(path);
      continue;
    }
    std::vector<fs::path> inside;
    for (const auto& entry : fs::directory_iterator(path, error)) {
      if (entry.is_regular_file() && entry.path().extension() == ".xml") {
        inside.push_back(entry.path());
      }
    }
    if (inside.empty()) empty_folders.push_back(path);
    std::sort(inside.begin(), inside.end());
    files.insert(files.end(), inside.begin(), inside.end());
  }
  return files;
}

bool Print(const LevelReport& level) {
  if (level.Ok()) {
    std::printf("ok       %s (%d x %d)\n", level.source.c_str(), level.rows, level.cols);
    return true;
  }
  for (const std::string& problem : level.problems) {
    std::printf("REFUSED  %s: %s\n", level.source.c_str(), problem.c_str());
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: qm_nonogram_checker [--root DIR] [--list LIST.xml]... "
                 "[LEVEL.xml | FOLDER]...\n");
    return 2;
  }
  bool fit = true;
  for (const fs::path& list : options.lists) {
    const qm::tools::ListReport report = qm::tools::CheckLevelListFile(list, options.root);
    for (const std::string& problem : report.problems) {
      std::printf("REFUSED  %s: %s\n", list.string().c_str(), problem.c_str());
      fit = false;
    }
    for (const LevelReport& level : report.levels) fit = Print(level) && fit;
  }
  std::vector<fs::path> empty_folders;
  for (const fs::path& file : LevelFiles(options.levels, empty_folders)) {
    fit = Print(qm::tools::CheckLevelFile(file)) && fit;
  }
  for (const fs::path& folder : empty_folders) {
    std::printf("REFUSED  %s: holds no level file\n", folder.string().c_str());
    fit = false;
  }
  return fit ? 0 : 1;
}
