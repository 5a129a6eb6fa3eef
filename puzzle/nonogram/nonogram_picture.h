#pragma once

// The hidden picture of a nonogram level: rows x cols colour codes, "0" for an empty cell.

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// One cell of a board, by row and column (0-based, row 0 at the top).
struct CellPos {
  int row = 0;
  int col = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

class NonogramPicture {
 public:
  NonogramPicture() = default;

  // The picture of a level's row texts, top row first. Rows or cols not above 0 give the empty
  // 0 x 0 picture; rows and characters past the size are ignored, missing ones are empty.
  static NonogramPicture FromRows(int rows, int cols, const std::vector<std::string>& row_texts);

  // The colour code of one row character: "0" empty, "1" to "9", "a"-"f" or "A"-"F" as "10" to
  // "15", and any other character as itself.
  static std::string CodeOf(char cell);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool Empty() const { return rows_ == 0; }
  bool Contains(CellPos cell) const;
  // The cell's colour code; "0" outside the picture.
  const std::string& Code(CellPos cell) const;
  // False outside the picture.
  bool IsFull(CellPos cell) const;
  int FullCount() const;

 private:
  int rows_ = 0;
  int cols_ = 0;
  std::vector<std::string> codes_;  // row-major
};

}  // namespace qm
