#include "scripting/paths/bezier_path.h"

#include <cmath>

namespace qm {
namespace {

struct Point {
  double x, y;
};

Point Mid(Point a, Point b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }

// Deep enough for any curve on a screen; it ends the halving of curves that never pass the
// flatness test (four equal points, a chord that stays shorter than 1 while a control point
// stays away from it).
constexpr int kMaxHalvings = 12;

double PieceLength(Point p0, Point pa, Point pb, Point p1, int depth) {
  const double dx = p1.x - p0.x;
  const double dy = p1.y - p0.y;
  const double chord_squared = std::nearbyint(dx * dx + dy * dy);
  const double ca = dy * (pa.x - p0.x) - dx * (pa.y - p0.y);
  const double cb = dy * (pb.x - p0.x) - dx * (pb.y - p0.y);
  // Both control points within about 1 unit of the chord: the piece is flat.
  if ((ca * ca < chord_squared && cb * cb < chord_squared) || depth >= kMaxHalvings) {
    return std::sqrt(chord_squared);
  }
  const Point left_a = Mid(p0, pa);
  const Point middle_ab = Mid(pa, pb);
  const Point right_b = Mid(pb, p1);
  const Point left_b = Mid(left_a, middle_ab);
  const Point right_a = Mid(middle_ab, right_b);
  const Point m = Mid(left_b, right_a);
  return PieceLength(p0, left_a, left_b, m, depth + 1) + PieceLength(m, right_a, right_b, p1, depth + 1);
}

}  // namespace

void TBezierPathFunction::Calculate() {
  const TFloatMatrix& c = Cells();
  const double t = CurrentFraction();
  const double u = 1.0 - t;
  const double w0 = u * u * u, wa = 3.0 * t * u * u, wb = 3.0 * t * t * u, w1 = t * t * t;
  SetPoint(w0 * c.Get(2, 0) + wa * c.Get(2, 6) + wb * c.Get(2, 8) + w1 * c.Get(2, 2),
           w0 * c.Get(2, 1) + wa * c.Get(2, 7) + wb * c.Get(2, 9) + w1 * c.Get(2, 3));
}

double TBezierPathFunction::CalcLength() const {
  const TFloatMatrix& c = Cells();
  return PieceLength({c.Get(2, 0), c.Get(2, 1)}, {c.Get(2, 6), c.Get(2, 7)},
                     {c.Get(2, 8), c.Get(2, 9)}, {c.Get(2, 2), c.Get(2, 3)}, 0);
}

}  // namespace qm
