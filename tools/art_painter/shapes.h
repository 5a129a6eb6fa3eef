#pragma once

// Shapes as signed distance functions (negative inside, in pixels), and the anti-aliased
// coverage masks made from them: a pixel is covered by the part of it inside the edge.
#include <functional>
#include <vector>

#include "tools/art_painter/canvas.h"

namespace qm::tools::art {

using TShape = std::function<float(float x, float y)>;

struct TPoint2 {
  float x = 0.0f;
  float y = 0.0f;
};

TShape RoundedRect(float left, float top, float right, float bottom, float radius);
TShape Circle(float cx, float cy, float radius);
TShape Ellipse(float cx, float cy, float rx, float ry);
// A closed polygon, corners in order (either winding).
TShape Polygon(std::vector<TPoint2> corners);
// A star of `points` tips between radii `outer` and `inner`, the first tip straight up.
TShape Star(float cx, float cy, float outer, float inner, int points);
// A stroke along a polyline, `width` wide with round ends and joins.
TShape Polyline(std::vector<TPoint2> points, float width);

TShape Union(TShape a, TShape b);
TShape Subtract(TShape a, TShape b);
TShape Intersect(TShape a, TShape b);
// The shape's edge as a band `width` wide.
TShape Outline(TShape shape, float width);
// Grown (positive) or shrunk (negative) by `amount`; growing rounds the corners.
TShape Grown(TShape shape, float amount);

// Coverage of every pixel of a width x height mask.
TMask MaskOf(int width, int height, const TShape& shape);
// The same, computed only within [left, right) x [top, bottom), for a shape known to lie there.
TMask MaskOf(int width, int height, const TShape& shape, int left, int top, int right, int bottom);

}  // namespace qm::tools::art
