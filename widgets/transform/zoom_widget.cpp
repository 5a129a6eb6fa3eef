/*
 * Scales, mirrors and turns the picture of an inner widget, and can turn it in step with the
 * widget's clock. The setters ignore values that change nothing, store the rest, let
 * GeometryChanged refresh derived sizes and mark the render surface dirty; RenderTransform later
 * paints the inner picture into it. Whole pixels and fractions travel apart: GetLeft, GetTop and
 * GetResultOffset place the surface on whole pixels, while the remaining fractions go into the
 * drawing calls. LocalToChild runs the mapping backwards for points.
 */
#include "widgets/transform/zoom_widget.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {
namespace {

// Tiny, zero and non-finite zooms become +0.01, so the divisions by a zoom below never meet 0. A
// tiny negative zoom loses its sign: -0.005 gives 0.01, while -2 stays -2.
double ClampZoom(double value) { return std::isfinite(value) && std::abs(value) > kMinZoom ? value : kMinZoom; }
// Keeps the sign, so trunc(v) + Frac(v) gives v back: -1.25 splits into -1 and -0.25.
double Frac(double v) { return v - std::trunc(v); }
// NaN (a zoom so large that the offsets overflow) gives 0, as rounding does.
int TruncToInt(double v) {
  // The clamp must come before the cast, because converting a double beyond the 64-bit range is
  // undefined.
  return std::isnan(v) ? 0 : SaturateToInt(static_cast<std::int64_t>(std::clamp(v, -9e18, 9e18)));
}

// (x, y) turned by Degrees.
std::pair<double, double> Turn(double x, double y, double degrees) {
  // With y pointing down, a positive angle turns clockwise: (1, 0) by 90 degrees becomes (0, 1).
  const double r = degrees * std::numbers::pi / 180;
  const double c = std::cos(r);
  const double s = std::sin(r);
  return {c * x - s * y, s * x + c * y};
}

}  // namespace

// [SECTION] Zoom

void TZoomWidget::Initialize() {
  TSmoothMoveWidget::Initialize();
  smooth_ = true;
}

int TZoomWidget::GetWidth() {
  const WidgetPtr& inner = GetInner();
  // The extra pixel leaves room for the fractional shift: 10 pixels at zoom -1.5 give 15 + 1 = 16.
  // Adding in 64 bits keeps a saturated size from overflowing.
  return inner ? SaturateToInt(std::int64_t{TruncToInt(inner->GetWidth() * std::abs(zoom_x_))} + 1) : 0;
}

int TZoomWidget::GetHeight() {
  const WidgetPtr& inner = GetInner();
  return inner ? SaturateToInt(std::int64_t{TruncToInt(inner->GetHeight() * std::abs(zoom_y_))} + 1) : 0;
}

// Both terms are truncated separately, so the corner stays on a whole pixel: anchor 100, zoom 2
// and centre 5.25 give 100 - 10 = 90, and RenderTransform takes up the 0.5 left over.
double TZoomWidget::GetLeft() { return std::trunc(GetAnchorLeft()) - std::trunc(std::abs(zoom_x_) * center_x_); }
double TZoomWidget::GetTop() { return std::trunc(GetAnchorTop()) - std::trunc(std::abs(zoom_y_) * center_y_); }

// Must truncate exactly as GetLeft and GetTop do, or the picture would be drawn beside the
// widget's bounds.
TPoint TZoomWidget::GetResultOffset() {
  return {TruncToInt(-std::trunc(std::abs(zoom_x_) * center_x_)), TruncToInt(-std::trunc(std::abs(zoom_y_) * center_y_))};
}

TPoint TZoomWidget::LocalToChild(const TPoint& point) {
  const WidgetPtr& inner = GetInner();
  const int left = inner ? TruncToInt(inner->GetLeft()) : 0;
  const int top = inner ? TruncToInt(inner->GetTop()) : 0;
  // The inner position is added after unzooming because the result is in the inner widget's owner
  // space: X 8 at zoom 2 with the inner widget at 3 gives 4 + 3 = 7.
  return {SaturateToInt(std::int64_t{RoundToInt(point.X / zoom_x_)} + left),
          SaturateToInt(std::int64_t{RoundToInt(point.Y / zoom_y_)} + top)};
}

void TZoomWidget::SetZoomX(double value) {
  value = ClampZoom(value);
  // Compared after clamping, so a request that clamps to the current zoom causes no new rendering.
  if (value == zoom_x_) return;
  zoom_x_ = value;
  GeometryChanged();
  InvalidateTransform();
}

void TZoomWidget::SetZoomY(double value) {
  value = ClampZoom(value);
  if (value == zoom_y_) return;
  zoom_y_ = value;
  GeometryChanged();
  InvalidateTransform();
}

void TZoomWidget::SetCenterX(double value) {
  // Unlike a zoom, a non-finite centre is refused and the old one stays.
  if (value == center_x_ || !std::isfinite(value)) return;
  center_x_ = value;
  GeometryChanged();
  // The centre's fraction moves the picture within its pixels too.
  SetMoved();
  MarkDirty();
}

void TZoomWidget::SetCenterY(double value) {
  if (value == center_y_ || !std::isfinite(value)) return;
  center_y_ = value;
  GeometryChanged();
  SetMoved();
  MarkDirty();
}

void TZoomWidget::RenderTransform(const SurfacePtr& target) {
  if (zoom_x_ == 1 && zoom_y_ == 1) {
    TSmoothMoveWidget::RenderTransform(target);
    return;
  }
  const SurfacePtr image = InnerImage();
  if (!image) return;
  // The offsets count in unzoomed picture pixels, hence the division. Zoom 2, centre 5.25 and a
  // sub-pixel position of 0.25 give (0.5 - 0.25) / 2 = 0.125.
  target->DrawScaled(image, smooth_, zoom_x_, zoom_y_, (Frac(std::abs(zoom_x_) * center_x_) - GetSubX()) / zoom_x_,
                    (Frac(std::abs(zoom_y_) * center_y_) - GetSubY()) / zoom_y_);
}

void TZoomWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "smooth") value = Variant(smooth_);
  else if (name == "zoom" || name == "zoomx") value = Variant(zoom_x_);
  else if (name == "zoomy") value = Variant(zoom_y_);
  else if (name == "centerx") value = Variant(center_x_);
  else if (name == "centery") value = Variant(center_y_);
  else TSmoothMoveWidget::DoGetProperty(name, value);
}

void TZoomWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "smooth") {
    if (const auto v = PropertyBool(value); v && *v != smooth_) {
      smooth_ = *v;
      InvalidateTransform();
    }
    return;
  }
  const bool zoom = name == "zoom" || name == "zoomx" || name == "zoomy";
  if (!zoom && name != "centerx" && name != "centery") {
    TSmoothMoveWidget::DoSetProperty(name, value);
    return;
  }
  const auto v = PropertyFloat(value);
  if (!v) return;
  // Separate tests rather than an else chain, since "zoom" has to run both setters.
  if (name == "zoom" || name == "zoomx") SetZoomX(*v);
  if (name == "zoom" || name == "zoomy") SetZoomY(*v);
  if (name == "centerx") SetCenterX(*v);
  if (name == "centery") SetCenterY(*v);
}

void TZoomWidget::LoadData(const HierStoragePtr& storage) {
  TSmoothMoveWidget::LoadData(storage);
  smooth_ = ReadStorageBool(storage, "smooth", false);
  const double zoom = ReadStorageFloat(storage, "zoom", 1);
  // "zoom" is the fallback for each axis: "zoom" 2 with "zoomy" 3 loads as 2 and 3.
  zoom_x_ = ClampZoom(ReadStorageFloat(storage, "zoomx", zoom));
  zoom_y_ = ClampZoom(ReadStorageFloat(storage, "zoomy", zoom));
  const double cx = ReadStorageFloat(storage, "centerx", 0);
  const double cy = ReadStorageFloat(storage, "centery", 0);
  center_x_ = std::isfinite(cx) ? cx : 0;
  center_y_ = std::isfinite(cy) ? cy : 0;
  // The fields were written without the setters, so derived geometry is refreshed once here, after
  // all of them are in place.
  GeometryChanged();
}

void TZoomWidget::SaveData(const HierStoragePtr& storage) {
  TSmoothMoveWidget::SaveData(storage);
  WriteStorageBool(storage, "smooth", smooth_);
  if (zoom_x_ == zoom_y_) {
    WriteStorageFloat(storage, "zoom", zoom_x_);
  } else {
    WriteStorageFloat(storage, "zoomx", zoom_x_);
    WriteStorageFloat(storage, "zoomy", zoom_y_);
  }
  WriteStorageFloat(storage, "centerx", center_x_);
  WriteStorageFloat(storage, "centery", center_y_);
}

// [SECTION] Rotation

void TRotateWidget::GeometryChanged() {
  const WidgetPtr& inner = GetInner();
  const int w = inner ? inner->GetWidth() : 0;
  const int h = inner ? inner->GetHeight() : 0;
  // Half the diagonal times the larger zoom, enough for any angle: 6 x 8 at zoom 2 gives 10 * 2 /
  // 2 = 10. The products are taken in double to avoid integer overflow.
  radius_ = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h) * std::max(std::abs(zoom_x_), std::abs(zoom_y_)) / 2;
  // The middle is w / 2 and h / 2 in whole pixels, as in LocalToChild and RenderTransform; the
  // three must agree. The negative angle makes positive angles turn the picture anticlockwise.
  std::tie(offset_x_, offset_y_) = Turn(zoom_x_ * (center_x_ - w / 2), zoom_y_ * (center_y_ - h / 2), -angle_);
}

void TRotateWidget::InvalidateTransform() {
  // Comes before the base call so that the new radius and offsets are in place when the change is
  // announced.
  GeometryChanged();
  TZoomWidget::InvalidateTransform();
}

void TRotateWidget::SetAngle(double degrees) {
  if (degrees == angle_ || !std::isfinite(degrees)) return;
  angle_ = degrees;
  InvalidateTransform();
}

int TRotateWidget::Side() { return SaturateToInt(std::int64_t{TruncToInt(2 * radius_)} + 1); }
int TRotateWidget::GetWidth() { return GetInner() ? Side() : 0; }
int TRotateWidget::GetHeight() { return GetInner() ? Side() : 0; }
// With w 6, zoom 2, radius 10, centre 0 and angle 0 the offset is -6, so anchor 100 gives 100 - 10
// + 6 = 96. The picture starts 4 pixels into the square, which puts its left edge at 100.
double TRotateWidget::GetLeft() { return std::trunc(GetAnchorLeft()) - std::trunc(radius_) - std::trunc(offset_x_); }
double TRotateWidget::GetTop() { return std::trunc(GetAnchorTop()) - std::trunc(radius_) - std::trunc(offset_y_); }

TPoint TRotateWidget::GetResultOffset() {
  return {SaturateToInt(-(std::int64_t{TruncToInt(radius_)} + TruncToInt(offset_x_))),
          SaturateToInt(-(std::int64_t{TruncToInt(radius_)} + TruncToInt(offset_y_)))};
}

TPoint TRotateWidget::LocalToChild(const TPoint& point) {
  const WidgetPtr& inner = GetInner();
  const int r = TruncToInt(radius_);
  // Turning by the positive angle about the square's middle undoes the rotation. For a 6 x 8 inner
  // widget at (0, 0), zoom 2, angle 90, point (10, 6) becomes (0, -4), then (4, 0), unzoomed (2,
  // 0), and finally (5, 4).
  const auto [x, y] = Turn(static_cast<double>(point.X) - r, static_cast<double>(point.Y) - r, angle_);
  const TPoint zoomed = TZoomWidget::LocalToChild({TruncToInt(x), TruncToInt(y)});
  const int w = inner ? inner->GetWidth() : 0;
  const int h = inner ? inner->GetHeight() : 0;
  return {SaturateToInt(std::int64_t{zoomed.X} + w / 2), SaturateToInt(std::int64_t{zoomed.Y} + h / 2)};
}

void TRotateWidget::RenderTransform(const SurfacePtr& target) {
  const SurfacePtr image = InnerImage();
  if (!image) return;
  const WidgetPtr& inner = GetInner();
  const int w = inner->GetWidth();
  const int h = inner->GetHeight();
  const int r = TruncToInt(radius_);
  if (angle_ != 0 && angle_ != 360) {
    // The offsets were stored already turned; their fractions are turned back to the picture's own
    // axes, where the zooms apply.
    const auto [fx, fy] = Turn(Frac(offset_x_), Frac(offset_y_), angle_);
    target->DrawTransformed(image, {r, r}, angle_, smooth_, zoom_x_, zoom_y_, (w / 2 - r) + (fx - GetSubX()) / zoom_x_,
                           (h / 2 - r) + (fy - GetSubY()) / zoom_y_);
  } else if (zoom_x_ != 1 || zoom_y_ != 1 || GetSubX() != 0 || GetSubY() != 0) {
    // A mirrored axis counts the other way, so its half size changes sign.
    const double hx = zoom_x_ > 0 ? w / 2 : -(w / 2);
    const double hy = zoom_y_ > 0 ? h / 2 : -(h / 2);
    target->DrawScaled(image, smooth_, zoom_x_, zoom_y_, hx - r / zoom_x_ + (Frac(offset_x_) - GetSubX()) / zoom_x_,
                      hy - r / zoom_y_ + (Frac(offset_y_) - GetSubY()) / zoom_y_);
  } else {
    // Both sub-pixel positions are 0 here, so the picture lands on whole pixels: 6 x 8 has radius
    // 5 and goes to (2, 1).
    target->DrawAt(image, r + GetSubX() - w / 2, r + GetSubY() - h / 2);
  }
}

void TRotateWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "angle") value = Variant(angle_);
  else TZoomWidget::DoGetProperty(name, value);
}

void TRotateWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "angle") {
    if (const auto v = PropertyFloat(value)) SetAngle(*v);
  } else {
    TZoomWidget::DoSetProperty(name, value);
  }
}

void TRotateWidget::LoadData(const HierStoragePtr& storage) {
  // Read before the base class loads, because that ends in GeometryChanged, which needs the angle.
  const double angle = ReadStorageFloat(storage, "angle", 0);
  angle_ = std::isfinite(angle) ? angle : 0;
  TZoomWidget::LoadData(storage);
}

void TRotateWidget::SaveData(const HierStoragePtr& storage) {
  TZoomWidget::SaveData(storage);
  WriteStorageFloat(storage, "angle", angle_);
}

// [SECTION] Timed rotation

void TTimedRotateWidget::AdvanceTime(int elapsed_ms) {
  TRotateWidget::AdvanceTime(elapsed_ms);
  const int t = GetCurrentTime();
  // Computed from the clock instead of added up, so uneven ticks cause no drift: start 0 and 1000
  // ms per turn give -90 at 250 ms. A negative rotation time turns the other way.
  if (t >= 0 && rotate_ && rotation_time_ != 0) SetAngle(start_angle_ - t * 360.0 / rotation_time_);
}

void TTimedRotateWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "rotate") value = Variant(rotate_);
  else if (name == "startangle") value = Variant(start_angle_);
  else if (name == "rotationtime") value = Variant(rotation_time_);
  else TRotateWidget::DoGetProperty(name, value);
}

void TTimedRotateWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "rotate") {
    if (const auto v = PropertyBool(value)) rotate_ = *v;
  } else if (name == "startangle") {
    // Only stored; the picture follows at the next tick that sets the angle.
    if (const auto v = PropertyFloat(value)) start_angle_ = *v;
  } else if (name == "rotationtime") {
    if (const auto v = PropertyInt(value)) rotation_time_ = *v;
  } else {
    TRotateWidget::DoSetProperty(name, value);
  }
}

void TTimedRotateWidget::LoadData(const HierStoragePtr& storage) {
  TRotateWidget::LoadData(storage);
  rotate_ = ReadStorageBool(storage, "rotate", false);
  const double start = ReadStorageFloat(storage, "startangle", 0);
  start_angle_ = std::isfinite(start) ? start : 0;
  rotation_time_ = ReadStorageInt(storage, "rotationtime", 1000);
  // Replaces the "angle" the base class has just loaded, so the widget begins at its start angle.
  SetAngle(start_angle_);
}

void TTimedRotateWidget::SaveData(const HierStoragePtr& storage) {
  TRotateWidget::SaveData(storage);
  WriteStorageBool(storage, "rotate", rotate_);
  WriteStorageFloat(storage, "startangle", start_angle_);
  WriteStorageInt(storage, "rotationtime", rotation_time_);
}

}  // namespace qm
