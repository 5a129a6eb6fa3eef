/*
 * Moves a point along a straight line, either in proportion to the step or by speed and
 * acceleration. The end points are read from the cells on each call, while the accelerated variant
 * also relies on the length stored by an earlier Prepare.
 */
#include "scripting/paths/segment_paths.h"

#include <algorithm>
#include <cmath>

#include "scripting/numeric.h"

namespace qm {
namespace {

struct Segment {
  double x0, y0, x1, y1;
};

Segment ReadSegment(const TFloatMatrix& cells) {
  return {cells.Get(2, 0), cells.Get(2, 1), cells.Get(2, 2), cells.Get(2, 3)};
}

int RoundToInt(double value) { return ClampToInt(std::nearbyint(value)); }

}  // namespace

void TSegmentPathFunction::Calculate() {
  const Segment s = ReadSegment(Cells());
  const double t = CurrentFraction();
  SetPoint(s.x0 + (s.x1 - s.x0) * t, s.y0 + t * (s.y1 - s.y0));
}

double TSegmentPathFunction::CalcLength() const {
  const Segment s = ReadSegment(Cells());
  const double dx = s.x1 - s.x0;
  const double dy = s.y1 - s.y0;
  // The square is rounded before the root, so a segment 0.5 long (square 0.25) counts as length 0.
  return std::sqrt(std::nearbyint(dx * dx + dy * dy));
}

TRect TSegmentPathFunction::GetBounds() const {
  const Segment s = ReadSegment(Cells());
  return {RoundToInt(std::min(s.x0, s.x1)), RoundToInt(std::min(s.y0, s.y1)),
          RoundToInt(std::max(s.x0, s.x1)), RoundToInt(std::max(s.y0, s.y1))};
}

void TAccelerateSegmentPathFunction::Calculate() {
  const TFloatMatrix& cells = Cells();
  const Segment s = ReadSegment(cells);
  const double length = GetLength();
  if (length == 0.0) {
    SetPoint(s.x0, s.y0);
    return;
  }
  const auto step = static_cast<double>(CurrentStep());
  // Speed 2 and acceleration 1 give 8 + 8 = 16 units after 4 steps. The total number of steps
  // matters here only when the loop wraps the step.
  const double travelled = step * step * cells.Get(2, 7) / 2.0 + step * cells.Get(2, 6);
  SetPoint(s.x0 + (s.x1 - s.x0) * travelled / length, s.y0 + travelled * (s.y1 - s.y0) / length);
}

}  // namespace qm
