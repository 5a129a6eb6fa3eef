#pragma once

// Turns points sampled along a path into a soft line: a small window of squared distances
// follows the points, and each pixel that leaves it (or remains at the end) is plotted with
// an intensity from its distance to the nearest point.

#include <functional>
#include <vector>

namespace qm {

class TAntialiaser {
 public:
  // Pixel X, Y with intensity K in 0..1.
  using PlotFn = std::function<void(int x, int y, double k)>;

  // Thickness T (pixels fully covered within T / 2 of the path); Softness S (0..1) the fade
  // beyond. A pixel's distance is measured from its corner shifted by (T + 2) div 2, as the
  // plotted coordinates come out.
  TAntialiaser(int thickness, double softness, PlotFn plot);

  // The next point starts a new line; the window keeps what it holds until that is plotted.
  void Reset() { started_ = false; }
  void AddPoint(double x, double y);
  // Plots every pixel of the window and empties it.
  void Flush();

 private:
  double& Cell(int i, int j) { return cells_[static_cast<std::size_t>(j) * n_ + static_cast<std::size_t>(i)]; }
  void Emit(int i, int j);
  // Moves the window's origin by (DX, DY), plotting the columns and rows that leave it.
  void ShiftColumns(int dx);
  void ShiftRows(int dy);

  int thickness_;
  double softness_;
  PlotFn plot_;
  int n_;
  int half_;
  double far_;
  std::vector<double> cells_;
  int origin_x_ = 0;
  int origin_y_ = 0;
  bool started_ = false;
};

}  // namespace qm
