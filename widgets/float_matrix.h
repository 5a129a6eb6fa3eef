#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qm {

// The bound cells of a parameter space: columns of pointers to 32-bit float cells, each
// column as long as its row count. A pointer is nil where the cell has no storage (an
// address without a definition, a link that did not resolve); reading such a cell, or one
// outside the matrix, gives 0 and writing it does nothing.
//
// The matrix owns the storage of its static cells (one block); linked cells point into the
// storage of another space's matrix, which must outlive this one's use.
class TFloatMatrix {
 public:
  TFloatMatrix() = default;
  TFloatMatrix(TFloatMatrix&&) noexcept = default;
  TFloatMatrix& operator=(TFloatMatrix&&) noexcept = default;
  TFloatMatrix(const TFloatMatrix&) = delete;
  TFloatMatrix& operator=(const TFloatMatrix&) = delete;

  int GetColCount() const {
    return starts_.empty() ? 0 : static_cast<int>(starts_.size()) - 1;
  }
  int GetRowCount(int col) const {
    if (col < 0 || col >= GetColCount()) return 0;
    return static_cast<int>(starts_[col + 1] - starts_[col]);
  }
  // The cell pointers of one column; empty outside the matrix.
  std::span<float* const> Column(int col) const {
    if (col < 0 || col >= GetColCount()) return {};
    return {cells_.data() + starts_[col], cells_.data() + starts_[col + 1]};
  }
  float* GetCell(int col, int row) const {
    if (row < 0 || row >= GetRowCount(col)) return nullptr;
    return cells_[starts_[col] + row];
  }
  float Get(int col, int row) const {
    const float* cell = GetCell(col, row);
    return cell ? *cell : 0.0f;
  }
  void Set(int col, int row, float value) const {
    if (float* cell = GetCell(col, row)) *cell = value;
  }

  // Empties the matrix and frees its static storage.
  void Clear() { *this = TFloatMatrix(); }

  // Building: the shape (row count per column, every cell without storage) and the number
  // of static cells that this matrix will own, all 0.
  void Reset(std::span<const int> row_counts, std::size_t static_count) {
    Clear();
    starts_.reserve(row_counts.size() + 1);
    starts_.push_back(0);
    for (int rows : row_counts) starts_.push_back(starts_.back() + static_cast<std::uint32_t>(rows));
    cells_.assign(starts_.back(), nullptr);
    if (static_count > 0) static_storage_ = std::make_unique<float[]>(static_count);
  }
  float* StaticCell(std::size_t index) const { return static_storage_.get() + index; }
  void SetCell(int col, int row, float* cell) {
    if (row >= 0 && row < GetRowCount(col)) cells_[starts_[col] + row] = cell;
  }

 private:
  std::vector<std::uint32_t> starts_;  // column c holds cells_[starts_[c], starts_[c + 1])
  std::vector<float*> cells_;
  std::unique_ptr<float[]> static_storage_;
};

}  // namespace qm
