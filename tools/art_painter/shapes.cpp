/*
 * Builds shapes as closures that map a point to a signed distance, then samples them into coverage
 * masks. Primitives and combinators share one function type, so they nest freely. A combinator
 * takes its operands by value and moves them into its closure, so the result owns what it needs.
 * No distance is computed until the finished shape is called, which MaskOf does once per pixel.
 */
#include "tools/art_painter/shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qm::tools::art {
namespace {

constexpr float kPi = 3.14159265358979f;

// Projects the point onto the segment and clamps to its ends; a zero-length segment takes t = 0,
// which avoids dividing by zero. For a (0,0), b (10,0) and the point (13,4), t is 1.3 clamped to
// 1, and the distance is hypot(3, 4) = 5.
float SegmentDistance(float px, float py, TPoint2 a, TPoint2 b) {
  const float ex = b.x - a.x;
  const float ey = b.y - a.y;
  const float length2 = ex * ex + ey * ey;
  const float t = length2 > 0.0f ? std::clamp(((px - a.x) * ex + (py - a.y) * ey) / length2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - a.x - ex * t, py - a.y - ey * t);
}

}  // namespace

TShape RoundedRect(float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) / 2.0f;
  const float cy = (top + bottom) / 2.0f;
  const float hx = (right - left) / 2.0f;
  const float hy = (bottom - top) / 2.0f;
  // A radius above half the shorter side would turn the inner rectangle inside out: a 20 x 10
  // rectangle asked for 8 gets 5.
  radius = std::min({radius, hx, hy});
  return [=](float x, float y) {
    // Distances are taken from the rectangle shrunk by the radius. At the centre of a 20 x 10 one
    // with radius 2, qx is -8 and qy is -3, so the result is 0 - 3 - 2 = -5.
    const float qx = std::abs(x - cx) - hx + radius;
    const float qy = std::abs(y - cy) - hy + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

TShape Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

TShape Ellipse(float cx, float cy, float rx, float ry) {
  // Scaled circle distance: close to exact for the mild ellipses drawn here.
  const float scale = std::min(rx, ry);
  return [=](float x, float y) {
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    return (std::hypot(nx, ny) - 1.0f) * scale;
  };
}

TShape Polygon(std::vector<TPoint2> corners) {
  return [corners = std::move(corners)](float x, float y) {
    float nearest = 1e9f;
    bool inside = false;
    const std::size_t n = corners.size();
    // Starting j at the last corner includes the closing edge. With no corners the loop is skipped
    // and everything counts as far outside.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const TPoint2 a = corners[i];
      const TPoint2 b = corners[j];
      nearest = std::min(nearest, SegmentDistance(x, y, a, b));
      // Even-odd crossing test. Comparing y with > on both ends counts a shared corner once and
      // skips level edges, so the division never sees zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}

TShape Star(float cx, float cy, float outer, float inner, int points) {
  std::vector<TPoint2> corners;
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate outer and inner, kPi / points apart: five tips give ten corners 36 degrees
    // apart.
    const float angle = -kPi / 2.0f + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return Polygon(std::move(corners));
}

TShape Polyline(std::vector<TPoint2> points, float width) {
  return [points = std::move(points), half = width / 2.0f](float x, float y) {
    float nearest = 1e9f;
    for (std::size_t i = 1; i < points.size(); ++i)
      nearest = std::min(nearest, SegmentDistance(x, y, points[i - 1], points[i]));
    return nearest - half;
  };
}

TShape Union(TShape a, TShape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

TShape Subtract(TShape a, TShape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

TShape Intersect(TShape a, TShape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

TShape Outline(TShape shape, float width) {
  return [shape = std::move(shape), half = width / 2.0f](float x, float y) {
    return std::abs(shape(x, y)) - half;
  };
}

TShape Grown(TShape shape, float amount) {
  return [shape = std::move(shape), amount](float x, float y) { return shape(x, y) - amount; };
}

TMask MaskOf(int width, int height, const TShape& shape) { return MaskOf(width, height, shape, 0, 0, width, height); }

TMask MaskOf(int width, int height, const TShape& shape, int left, int top, int right, int bottom) {
  TMask mask(width, height);
  // The window may overhang the mask. Pixels are sampled at their centres: distance 0 gives
  // coverage 0.5, -0.5 or deeper gives 1, and 0.5 or farther gives 0.
  for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
    for (int x = std::max(0, left); x < std::min(width, right); ++x)
      mask.At(x, y) = std::clamp(0.5f - shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
  return mask;
}

}  // namespace qm::tools::art
