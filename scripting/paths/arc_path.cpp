/*
 * Moves a point along an arc by interpolating angle and radius round a centre. Prepare has to run
 * first: it turns the end points into radii and angles in column 3, and the length, the point and
 * the bounds read them from there. Changes to the end points or the centre therefore reach the
 * radii and angles only with the next Prepare.
 */
#include "scripting/paths/arc_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scripting/numeric.h"

namespace qm {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2.0;

// Up for positive values, down for negative ones.
int RoundAwayFromZero(double value) {
  return ClampToInt(value >= 0.0 ? std::ceil(value) : std::floor(value));
}

// The box only grows: an edge moves just when the point lies beyond it, so the order in which
// points are added does not matter.
void Widen(TRect& box, double x, double y) {
  box.Left = std::min(box.Left, ClampToInt(std::floor(x)));
  box.Top = std::min(box.Top, ClampToInt(std::floor(y)));
  box.Right = std::max(box.Right, RoundAwayFromZero(x));
  box.Bottom = std::max(box.Bottom, RoundAwayFromZero(y));
}

}  // namespace

void TArcPathFunction::Prepare() {
  TAbstractPathFunction::Prepare();
  const TFloatMatrix& cells = Cells();
  const double x0 = cells.Get(2, 0), y0 = cells.Get(2, 1);
  const double x1 = cells.Get(2, 2), y1 = cells.Get(2, 3);
  const double cx = cells.Get(2, 6), cy = cells.Get(2, 7);
  double start_angle = std::atan2(y0 - cy, x0 - cx);
  double end_angle = std::atan2(y1 - cy, x1 - cx);
  const float direction = cells.Get(4, 0);
  // atan2 answers within -pi to pi, so one angle is lifted by a full turn where the arc would
  // otherwise run against the direction. From 3 to -3 with direction 1 the end becomes about 3.28,
  // an arc of 0.28 instead of 6.
  if (direction == 1.0f && start_angle > end_angle) end_angle += 2.0 * std::numbers::pi;
  if (direction == 0.0f && start_angle < end_angle) start_angle += 2.0 * std::numbers::pi;
  cells.Set(3, 0, static_cast<float>(std::hypot(x0 - cx, y0 - cy)));
  cells.Set(3, 1, static_cast<float>(std::hypot(x1 - cx, y1 - cy)));
  cells.Set(3, 2, static_cast<float>(start_angle));
  cells.Set(3, 3, static_cast<float>(end_angle));
  // This stores the length, which CalcLength takes from column 3, so it has to follow the four
  // writes above.
  DoPrepare();
}

double TArcPathFunction::CalcLength() const {
  const TFloatMatrix& cells = Cells();
  return std::fabs(static_cast<double>(cells.Get(3, 2)) - cells.Get(3, 3)) * cells.Get(3, 0);
}

void TArcPathFunction::Calculate() {
  const TFloatMatrix& cells = Cells();
  const double t = CurrentFraction();
  const double r0 = cells.Get(3, 0), r1 = cells.Get(3, 1);
  const double a0 = cells.Get(3, 2), a1 = cells.Get(3, 3);
  const double angle = a0 + t * (a1 - a0);
  const double radius = r0 + t * (r1 - r0);
  SetPoint(std::cos(angle) * radius + cells.Get(2, 6), radius * std::sin(angle) + cells.Get(2, 7));
}

TRect TArcPathFunction::GetBounds() const {
  const TFloatMatrix& cells = Cells();
  const double x0 = cells.Get(2, 0), y0 = cells.Get(2, 1);
  const double x1 = cells.Get(2, 2), y1 = cells.Get(2, 3);
  TRect box{ClampToInt(std::floor(std::min(x0, x1))), ClampToInt(std::floor(std::min(y0, y1))),
            RoundAwayFromZero(std::max(x0, x1)), RoundAwayFromZero(std::max(y0, y1))};
  const double a0 = cells.Get(3, 2), a1 = cells.Get(3, 3);
  const double low = std::min(a0, a1), high = std::max(a0, a1);
  const double radius = cells.Get(3, 0);
  const double cx = cells.Get(2, 6), cy = cells.Get(2, 7);
  // After four quarter turns every extreme of the circle is in; more cannot widen the box.
  double angle = (std::floor(low / kQuarterTurn) + 1.0) * kQuarterTurn;
  // Beyond its ends an arc can reach furthest only where it crosses an axis direction, so just
  // those angles are tried. Between 0.5 and 2 that is pi/2 alone.
  for (int quarter = 0; quarter < 4 && angle < high; ++quarter, angle += kQuarterTurn) {
    Widen(box, std::cos(angle) * radius + cx, radius * std::sin(angle) + cy);
  }
  return box;
}

}  // namespace qm
