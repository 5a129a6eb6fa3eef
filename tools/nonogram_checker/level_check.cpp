/*
 * Turns level documents and level lists into reports of what is wrong with them. A level's text is
 * parsed and its numbers and rows are read; once the size is known and the rows match it, the
 * picture becomes a grid whose clues go to the solver. A list is walked entry by entry, and each
 * file it names goes through the same level check. Faults are collected as text, so one run can
 * report several, and a stage returns early where the next one would have no sound input.
 */
#include "tools/nonogram_checker/level_check.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/param_string.h"
#include "engine/storage/parse_xml_text.h"
#include "engine/storage/xml_storage.h"

namespace qm::tools {

namespace {

// The whole text must be the number: "12" gives 12, while "", "12px", " 12", "+12" and a value too
// large for int give nothing. A minus sign is accepted, so callers test the range themselves.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The last pair named `name` (letter case ignored): a later one replaces an earlier one.
std::optional<std::string> ExtraParam(const TTwoArrayOfString& pairs, std::string_view name) {
  std::optional<std::string> value;
  for (const auto& [key, text] : pairs) {
    if (SameTextAscii(key, name)) value = text;
  }
  return value;
}

// Binary mode hands the parser the bytes as stored, without newline translation. An empty file
// gives an empty string, not nullopt, which is kept for a file that cannot be opened.
std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A null result comes with exactly one new entry in `problems`; callers rely on this and add no
// message of their own for a failed parse. Exceptions other than XmlParseError pass through.
HierStoragePtr ParseRoot(std::string_view text, std::vector<std::string>& problems) {
  try {
    HierStoragePtr root = LoadStorageFromText(text);
    if (root && !root->GetNodeName().empty()) return root;
    problems.push_back("the document has no element");
    return nullptr;
  } catch (const XmlParseError& error) {
    problems.push_back(std::string("the XML is malformed: ") + error.what());
    return nullptr;
  }
}

// Depth first, testing a node before its children, so a matching root wins over anything nested in
// it. A null node gives null, which lets a caller pass in ParseRoot's result unchecked.
HierStoragePtr FindElement(const HierStoragePtr& node, std::string_view name) {
  if (!node) return nullptr;
  if (node->GetNodeName() == name) return node;
  const int count = node->GetChildCount("");
  for (int i = 0; i < count; ++i) {
    if (HierStoragePtr found = FindElement(node->GetChild("", i), name)) return found;
  }
  return nullptr;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::vector<std::string> CheckPictureShape(int rows, int cols,
                                           const std::vector<std::string>& row_texts) {
  std::vector<std::string> problems;
  if (static_cast<int>(row_texts.size()) != rows) {
    problems.push_back("holds " + std::to_string(row_texts.size()) + " rows, \"rows\" says " +
                       std::to_string(rows));
  }
  // Runs even when the row count is wrong, so that one report names the faulty rows too.
  for (std::size_t r = 0; r < row_texts.size(); ++r) {
    const std::string& text = row_texts[r];
    if (static_cast<int>(text.size()) != cols) {
      problems.push_back("row " + std::to_string(r) + " has " + std::to_string(text.size()) +
                         " characters, \"cols\" says " + std::to_string(cols));
    }
    for (const char cell : text) {
      if (cell < '0' || cell > '5') {
        problems.push_back("row " + std::to_string(r) + " holds " + Quoted(std::string(1, cell)) +
                           "; only \"0\" to \"5\" are allowed");
        // One message per row is enough; without this a row of wrong characters would add one for
        // each cell.
        break;
      }
    }
  }
  return problems;
}

// The grid starts empty and both loops stop at the shorter of the stated size and the text, so
// missing cells stay empty and surplus ones are ignored. With 2 rows, 3 columns and the single
// text "05", row 0 becomes empty, full, empty and row 1 stays empty.
Grid PictureGrid(int rows, int cols, const std::vector<std::string>& row_texts) {
  Grid grid(rows, cols, Mark::kEmpty);
  for (int r = 0; r < rows && r < static_cast<int>(row_texts.size()); ++r) {
    const std::string& text = row_texts[static_cast<std::size_t>(r)];
    for (int c = 0; c < cols && c < static_cast<int>(text.size()); ++c) {
      if (text[static_cast<std::size_t>(c)] != '0') grid.At(r, c) = Mark::kFull;
    }
  }
  return grid;
}

std::string CheckSolvability(const Grid& picture) {
  const Clues clues = CluesOf(picture);
  // Two are enough: the clues come from the picture, so it is one solution itself, and a second
  // proves that the clues are ambiguous.
  const std::vector<Grid> solutions = FindSolutions(clues, 2);
  if (solutions.size() > 1) {
    // The search order has nothing to do with the picture, so the picture may be either of the
    // two, or neither.
    const Grid& other = solutions[0] == picture ? solutions[1] : solutions[0];
    std::string differ;
    for (int r = 0; r < picture.rows; ++r) {
      for (int c = 0; c < picture.cols; ++c) {
        if (other.At(r, c) == picture.At(r, c)) continue;
        // The leading space joins the list to the message. For the picture "10", "01" every clue
        // is a single 1, the other solution is "01", "10", and the list reads " 0/0, 0/1, 1/0,
        // 1/1".
        differ += differ.empty() ? " " : ", ";
        differ += std::to_string(r) + "/" + std::to_string(c);
      }
    }
    return "is not unique: a second solution differs at row/col" + differ;
  }
  // Starts again from unknown cells, because FindSolutions may have guessed on its way to the
  // single solution.
  Grid grid(picture.rows, picture.cols);
  if (SolveByLineLogic(clues, grid) != LineLogic::kSolved) {
    int open = 0;
    for (const Mark mark : grid.cells) open += mark == Mark::kUnknown;
    return "needs a guess: line logic leaves " + std::to_string(open) + " cells open";
  }
  return {};
}

LevelReport CheckLevelText(std::string_view text) {
  LevelReport report;
  const HierStoragePtr root = ParseRoot(text, report.problems);
  if (!root) return report;
  if (root->GetNodeName() != "level") {
    report.problems.push_back("the root element is " + Quoted(root->GetNodeName()) +
                              ", not \"level\"");
    return report;
  }
  const TTwoArrayOfString extra = SplitNameValuePairs(root->ReadValue("extraparams", ""));
  std::optional<int> size[2];
  const char* const size_keys[2] = {"rows", "cols"};
  for (int i = 0; i < 2; ++i) {
    const std::optional<std::string> value = ExtraParam(extra, size_keys[i]);
    size[i] = value ? WholeNumber(*value) : std::nullopt;
    if (!size[i] || *size[i] <= 0) {
      report.problems.push_back(Quoted(size_keys[i]) + " is not a whole number above 0");
      // Drops a parsed 0 or negative number, so that the test before the picture check sees only
      // usable sizes.
      size[i].reset();
    }
  }
  for (const char* key : {"errors", "hints", "cup_time"}) {
    const std::optional<std::string> value = ExtraParam(extra, key);
    const std::optional<int> number = value ? WholeNumber(*value) : std::nullopt;
    if (!number || *number < 0) {
      report.problems.push_back(Quoted(key) + " is not a whole number of 0 or more");
    }
  }
  std::vector<std::string> row_texts;
  // Without a "rows" element the list stays empty, and CheckPictureShape reports it as 0 rows.
  if (const HierStoragePtr rows = root->GetChild("rows", 0)) {
    const int count = rows->GetChildCount("row");
    for (int i = 0; i < count; ++i) row_texts.push_back(rows->GetChild("row", i)->ReadValue("cells", ""));
  }
  // Waits until here so that the faults of the other numbers are listed as well. The report's own
  // size stays 0 x 0.
  if (!size[0] || !size[1]) return report;
  report.rows = *size[0];
  report.cols = *size[1];
  const std::vector<std::string> shape = CheckPictureShape(report.rows, report.cols, row_texts);
  report.problems.insert(report.problems.end(), shape.begin(), shape.end());
  // The solver only gets a picture of the right shape; otherwise its verdict would concern cells
  // that PictureGrid filled in or cut off.
  if (!shape.empty()) return report;
  if (std::string verdict = CheckSolvability(PictureGrid(report.rows, report.cols, row_texts));
      !verdict.empty()) {
    report.problems.push_back(std::move(verdict));
  }
  return report;
}

LevelReport CheckLevelFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFileText(file);
  LevelReport report;
  if (text) report = CheckLevelText(*text);
  else report.problems.push_back("cannot be read");
  // Must follow the assignment above, which replaces the whole report, its source included.
  report.source = file.string();
  return report;
}

bool ListReport::Ok() const {
  if (!problems.empty()) return false;
  for (const LevelReport& level : levels) {
    if (!level.Ok()) return false;
  }
  return true;
}

ListReport CheckLevelListText(std::string_view text, const std::filesystem::path& root) {
  ListReport report;
  const HierStoragePtr levels = FindElement(ParseRoot(text, report.problems), "levels");
  if (!levels) {
    // A failed parse has already left its problem, so this message is for a document that parsed
    // but has no such element.
    if (report.problems.empty()) report.problems.push_back("holds no \"levels\" element");
    return report;
  }
  const int count = levels->GetChildCount("level");
  if (count == 0) report.problems.push_back("lists no level");
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) {
    const HierStoragePtr entry = levels->GetChild("level", i);
    const std::string name = entry->ReadValue("level", "");
    const std::string label = "entry " + std::to_string(i) + " " + Quoted(name);
    // Neither fault ends the entry; its file is still looked up and checked.
    if (name.empty()) report.problems.push_back(label + " has no \"level\"");
    else if (!names.insert(name).second) report.problems.push_back(label + " is listed twice");
    std::string file_name;
    if (const HierStoragePtr properties = entry->GetChild("properties", 0)) {
      const int params = properties->GetChildCount("param");
      for (int p = 0; p < params; ++p) {
        const HierStoragePtr param = properties->GetChild("param", p);
        if (SameTextAscii(param->ReadValue("name", ""), "filename")) {
          // No break here, so the last "filename" param counts.
          file_name = param->ReadValue("value", "");
        }
      }
    }
    if (file_name.empty()) {
      report.problems.push_back(label + " has no \"filename\"");
      continue;
    }
    // Only Windows takes a backslash as a separator; "pics\a.xml" becomes "pics/a.xml", which
    // works on other systems too.
    for (char& c : file_name) {
      if (c == '\\') c = '/';
    }
    LevelReport level = CheckLevelFile(root / file_name);
    level.source = label + " (" + level.source + ")";
    report.levels.push_back(std::move(level));
  }
  return report;
}

ListReport CheckLevelListFile(const std::filesystem::path& file,
                              const std::filesystem::path& root) {
  const std::optional<std::string> text = ReadFileText(file);
  if (!text) {
    ListReport report;
    report.problems.push_back(file.string() + " cannot be read");
    return report;
  }
  return CheckLevelListText(*text, root);
}

}  // namespace qm::tools
