/*
 * Turns a path of points into pixels with a coverage from 0 to 1. A square window follows the
 * path, each cell holding the smallest squared distance to the points so far. AddPoint shifts the
 * window and plots the cells that leave it; Flush plots the rest and must follow the last point.
 */
#include "widgets/curve/antialiaser.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// Origins stay far from the ends of int, whatever the path answers.
int TruncPixel(double v) {
  if (!std::isfinite(v)) return 0;
  // Two clamped values differ by at most 2e9, so their difference still fits an int.
  return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

}  // namespace

TAntialiaser::TAntialiaser(int thickness, double softness, PlotFn plot)
    : thickness_(std::max(thickness, 0)),
      softness_(std::clamp(softness, 0.0, 1.0)),
      plot_(std::move(plot)),
      n_(thickness_ + 3),
      half_((thickness_ + 2) / 2),
      far_(static_cast<double>(n_) * n_),
      cells_(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), far_) {}

void TAntialiaser::Emit(int i, int j) {
  const double r = thickness_ / 2.0;
  const double d = std::sqrt(Cell(i, j));
  double k = 0;
  if (d < r) {
    k = 1;
  } else if (d < r + softness_) {
    // With thickness 4 and softness 0.5, a distance of 2.25 gives (2.5 - 2.25) / 0.5 = 0.5.
    // Softness 0 never gets here, so nothing is divided by zero.
    k = (r + softness_ - d) / softness_;
  } else {
    return;
  }
  plot_(origin_x_ + i, origin_y_ + j, k);
}

void TAntialiaser::ShiftColumns(int dx) {
  // A jump wider than the window emits each column just once.
  const int steps = std::min(std::abs(dx), n_);
  for (int s = 0; s < steps; ++s)
    for (int j = 0; j < n_; ++j) Emit(dx > 0 ? s : n_ - 1 - s, j);
  for (int j = 0; j < n_; ++j) {
    double* row = &Cell(0, j);
    if (dx > 0) {
      std::copy(row + steps, row + n_, row);
      std::fill(row + n_ - steps, row + n_, far_);
    } else {
      std::copy_backward(row, row + n_ - steps, row + n_);
      std::fill(row, row + steps, far_);
    }
  }
}

void TAntialiaser::ShiftRows(int dy) {
  const int steps = std::min(std::abs(dy), n_);
  for (int s = 0; s < steps; ++s)
    for (int i = 0; i < n_; ++i) Emit(i, dy > 0 ? s : n_ - 1 - s);
  const auto row = [this](int j) { return cells_.begin() + static_cast<std::ptrdiff_t>(j) * n_; };
  if (dy > 0) {
    std::copy(row(steps), row(n_), row(0));
    std::fill(row(n_ - steps), row(n_), far_);
  } else {
    std::copy_backward(row(0), row(n_ - steps), row(n_));
    std::fill(row(0), row(steps), far_);
  }
}

void TAntialiaser::AddPoint(double x, double y) {
  const int ix = TruncPixel(x);
  const int iy = TruncPixel(y);
  if (!started_) {
    origin_x_ = ix;
    origin_y_ = iy;
    started_ = true;
  } else {
    // The whole jump at once: a step of several pixels emits every column that leaves.
    if (ix != origin_x_) ShiftColumns(ix - origin_x_);
    // Moved only after the shift, because Emit places the leaving cells by the old origin.
    origin_x_ = ix;
    if (iy != origin_y_) ShiftRows(iy - origin_y_);
    origin_y_ = iy;
  }
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  for (int j = 0; j < n_; ++j) {
    const double dy = y - origin_y_ + half_ - j;
    for (int i = 0; i < n_; ++i) {
      const double dx = x - origin_x_ + half_ - i;
      double& cell = Cell(i, j);
      cell = std::min(cell, dx * dx + dy * dy);
    }
  }
}

void TAntialiaser::Flush() {
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < n_; ++j) Emit(i, j);
  // The origin stays; emptied cells plot nothing when a later point shifts them out.
  std::fill(cells_.begin(), cells_.end(), far_);
}

}  // namespace qm
