/*
 * Builds the grid of colour codes from row texts and answers cell queries. FromRows fills codes_
 * with the empty code first and then overwrites the cells it has text for; Code is the
 * bounds-checked read that IsFull rests on. The cell index is row * cols + col both when writing
 * and when reading, so the two must change together.
 */
#include "puzzle/nonogram/nonogram_picture.h"

#include <algorithm>

namespace qm {

namespace {
// Equals what CodeOf('0') returns, so a written '0' and a missing character compare alike.
const std::string kEmptyCode = "0";
}  // namespace

NonogramPicture NonogramPicture::FromRows(int rows, int cols,
                                          const std::vector<std::string>& row_texts) {
  NonogramPicture picture;
  if (rows <= 0 || cols <= 0) return picture;
  picture.rows_ = rows;
  picture.cols_ = cols;
  picture.codes_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols),
                        kEmptyCode);
  const int given_rows = std::min<int>(rows, static_cast<int>(row_texts.size()));
  for (int r = 0; r < given_rows; ++r) {
    const std::string& text = row_texts[static_cast<std::size_t>(r)];
    const int given_cols = std::min<int>(cols, static_cast<int>(text.size()));
    for (int c = 0; c < given_cols; ++c) {
      picture.codes_[static_cast<std::size_t>(r * cols + c)] =
          CodeOf(text[static_cast<std::size_t>(c)]);
    }
  }
  return picture;
}

std::string NonogramPicture::CodeOf(char cell) {
  if (cell >= 'a' && cell <= 'f') return std::to_string(10 + (cell - 'a'));
  if (cell >= 'A' && cell <= 'F') return std::to_string(10 + (cell - 'A'));
  return std::string(1, cell);
}

bool NonogramPicture::Contains(CellPos cell) const {
  return cell.row >= 0 && cell.row < rows_ && cell.col >= 0 && cell.col < cols_;
}

// Outside the picture the reference is to the file's constant; inside, it points into codes_ and
// lasts no longer than that storage.
const std::string& NonogramPicture::Code(CellPos cell) const {
  if (!Contains(cell)) return kEmptyCode;
  return codes_[static_cast<std::size_t>(cell.row * cols_ + cell.col)];
}

bool NonogramPicture::IsFull(CellPos cell) const { return Code(cell) != kEmptyCode; }

int NonogramPicture::FullCount() const {
  return static_cast<int>(
      std::count_if(codes_.begin(), codes_.end(), [](const std::string& code) {
        return code != kEmptyCode;
      }));
}

}  // namespace qm
