/*
 * Renders the inner widget onto a surface with room for a border and stamps an outline around its
 * opaque pixels. RenderTransform draws the inner widget into shape_, copies it to the target and
 * lets StampOutline read the one and write the other. GetBoundsRect, GetResultOffset and
 * RenderTransform place the anchor with the same sum, AnchorInBounds plus thickness, and must
 * change together, or picture and bounds drift apart.
 */
#include "widgets/transform/contour_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/storage_values.h"
#include "engine/text/number_text.h"
#include "widgets/core/widget_values.h"

namespace qm {

// The sum is made in 64 bits and then saturated, so an extreme size or thickness cannot overflow
// int.
int TContourWidget::GetWidth() {
  return GetInner() ? SaturateToInt(std::int64_t{GetInner()->GetWidth()} + 2 * std::int64_t{thickness_}) : 0;
}

int TContourWidget::GetHeight() {
  return GetInner() ? SaturateToInt(std::int64_t{GetInner()->GetHeight()} + 2 * std::int64_t{thickness_}) : 0;
}

// Keeps the inner widget's distance from left side to anchor, in whole pixels, and adds the
// border: anchor 100, inner anchor 10, inner left 4 and thickness 2 give 100 - 6 - 2 = 92.
double TContourWidget::GetLeft() {
  const WidgetPtr& inner = GetInner();
  if (!inner) return GetAnchorLeft();
  return GetAnchorLeft() - RoundToInt(inner->GetAnchorLeft() - inner->GetLeft()) - thickness_;
}

double TContourWidget::GetTop() {
  const WidgetPtr& inner = GetInner();
  if (!inner) return GetAnchorTop();
  return GetAnchorTop() - RoundToInt(inner->GetAnchorTop() - inner->GetTop()) - thickness_;
}

TRect TContourWidget::GetBoundsRect() {
  const int x = RoundToInt(GetAnchorLeft());
  const int y = RoundToInt(GetAnchorTop());
  const WidgetPtr& inner = GetInner();
  if (!inner) return {x, y, x, y};
  const TRect inner_bounds = inner->GetBoundsRect();
  const TPoint anchor = AnchorInBounds(*inner);
  // With the anchor at 100, inner bounds from 0 to 40, the inner anchor at 10 and thickness 2,
  // left is 88 and the right edge 88 + 40 + 4 = 132.
  const int left = SaturateToInt(std::int64_t{x} - anchor.X - thickness_);
  const int top = SaturateToInt(std::int64_t{y} - anchor.Y - thickness_);
  return {left, top, SaturateToInt(std::int64_t{left} + inner_bounds.Right - inner_bounds.Left + 2 * std::int64_t{thickness_}),
          SaturateToInt(std::int64_t{top} + inner_bounds.Bottom - inner_bounds.Top + 2 * std::int64_t{thickness_})};
}

TPoint TContourWidget::GetResultOffset() {
  const WidgetPtr& inner = GetInner();
  if (!inner) return {0, 0};
  const TPoint anchor = AnchorInBounds(*inner);
  return {SaturateToInt(-(std::int64_t{anchor.X} + thickness_)), SaturateToInt(-(std::int64_t{anchor.Y} + thickness_))};
}

void TContourWidget::RenderTransform(const SurfacePtr& target) {
  const WidgetPtr& inner = GetInner();
  if (!inner) return;
  const TPoint anchor = AnchorInBounds(*inner);
  const int x = SaturateToInt(std::int64_t{anchor.X} + thickness_);
  const int y = SaturateToInt(std::int64_t{anchor.Y} + thickness_);
  // Without the contour the picture still sits inside the border, since the bounds do not depend
  // on show_contour_.
  if (!show_contour_) {
    if (inner->IsVisible()) inner->Draw(target, x, y);
    return;
  }
  if (!shape_) {
    IEngine* engine = Engine();
    if (!engine || !(shape_ = engine->CreateSurface())) return;
    shape_->SetAlphaChannel(true);
  }
  if (shape_->GetWidth() != target->GetWidth() || shape_->GetHeight() != target->GetHeight()) {
    shape_->SetSize(target->GetWidth(), target->GetHeight());
  } else {
    shape_->Clear();
  }
  inner->Draw(shape_, x, y);
  // Copied before stamping, because plot compares its alpha with what the target already holds
  // there.
  if (inner->IsVisible()) {
    const TRect whole{0, 0, shape_->GetWidth(), shape_->GetHeight()};
    target->Draw(shape_, whole, whole, 255, kBlendNormal);
  }
  StampOutline(*shape_, *target);
}

// Scans shape for opaque pixels and paints around each of them. The opacity test reads shape,
// which stays unchanged, so outline pixels already written to target do not grow an outline of
// their own.
void TContourWidget::StampOutline(ISurface& shape, ISurface& target) {
  const int width = shape.GetWidth();
  const int height = shape.GetHeight();
  const auto opaque = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height && static_cast<int>(shape.GetPixelFast(px, py) >> 24) > alpha_limit_;
  };
  const int color_alpha = static_cast<int>(color_ >> 24);
  const auto plot = [&](int px, int py, double k) {
    if (px < 0 || py < 0 || px >= width || py >= height || opaque(px, py)) return;
    // Neighbouring pixels can stamp the same spot more than once; keeping the larger alpha makes
    // the result independent of the scan order.
    const int alpha = std::max(RoundToInt(color_alpha * k), static_cast<int>(target.GetPixelFast(px, py) >> 24));
    target.SetPixel(px, py, (color_ & 0x00FFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24));
  };
  const int t = thickness_;
  const double t2 = static_cast<double>(t) * t;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (!opaque(x, y)) continue;
      // The general path below would give the same, 1 / (1 + 1) = 0.5 at a corner; this one only
      // has to look at the four neighbours.
      if (t == 1) {
        const bool left = opaque(x - 1, y), right = opaque(x + 1, y), up = opaque(x, y - 1), down = opaque(x, y + 1);
        if (!left) plot(x - 1, y, 1);
        if (!right) plot(x + 1, y, 1);
        if (!up) plot(x, y - 1, 1);
        if (!down) plot(x, y + 1, 1);
        if (!left && !up) plot(x - 1, y - 1, 0.5);
        if (!right && !up) plot(x + 1, y - 1, 0.5);
        if (!left && !down) plot(x - 1, y + 1, 0.5);
        if (!right && !down) plot(x + 1, y + 1, 0.5);
        continue;
      }
      // Reach in each direction: right, down, left, up.
      constexpr int kDx[] = {1, 0, -1, 0};
      constexpr int kDy[] = {0, 1, 0, -1};
      int reach[4] = {0, 0, 0, 0};
      for (int dir = 0; dir < 4; ++dir) {
        // Stops at the first opaque pixel, so the reach ends where the shape begins again. With a
        // thickness of 0 or less each reach stays 0 and nothing is stamped.
        for (int d = 1; d <= t; ++d) {
          const int px = x + kDx[dir] * d;
          const int py = y + kDy[dir] * d;
          if (opaque(px, py)) break;
          plot(px, py, 1);
          reach[dir] = d;
        }
      }
      for (int horizontal : {0, 2}) {
        for (int vertical : {1, 3}) {
          // Fills the quarter between two sides, only as far as both of them were free.
          for (int dx = 1; dx <= reach[horizontal]; ++dx) {
            for (int dy = 1; dy <= reach[vertical]; ++dy) {
              // Full strength within radius t, fading beyond it: for t = 3, the offset (2, 2)
              // gives 9 / 8, capped to 1, and (3, 3) gives 9 / 18 = 0.5.
              plot(x + kDx[horizontal] * dx, y + kDy[vertical] * dy, std::min(t2 / (static_cast<double>(dx) * dx + static_cast<double>(dy) * dy), 1.0));
            }
          }
        }
      }
    }
  }
}

void TContourWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "alphalimit") value = Variant(alpha_limit_);
  else if (name == "contourcolor") value = Variant(static_cast<std::int64_t>(color_));
  else if (name == "contourthickness") value = Variant(thickness_);
  else if (name == "showcontour") value = Variant(show_contour_);
  else TTransformWidget::DoGetProperty(name, value);
}

void TContourWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "contourcolor") {
    const std::uint32_t color = TextToColor(value.AsString(), color_);
    if (color == color_) return;
    color_ = color;
    // The colour does not affect the size, so the SetMoved call that InvalidateTransform makes is
    // not needed.
    SetChanged(true);
    MarkDirty();
  } else if (name == "alphalimit" || name == "contourthickness") {
    int& field = name == "alphalimit" ? alpha_limit_ : thickness_;
    const auto v = PropertyInt(value);
    if (!v || *v == field) return;
    field = *v;
    InvalidateTransform();
  } else if (name == "showcontour") {
    const auto v = PropertyBool(value);
    if (!v || *v == show_contour_) return;
    show_contour_ = *v;
    InvalidateTransform();
  } else {
    TTransformWidget::DoSetProperty(name, value);
  }
}

void TContourWidget::LoadData(const HierStoragePtr& storage) {
  TTransformWidget::LoadData(storage);
  alpha_limit_ = ReadStorageInt(storage, "alphalimit", 0);
  color_ = ReadStorageColor(storage, "contourcolor", 0);
  thickness_ = ReadStorageInt(storage, "contourthickness", 1);
  show_contour_ = ReadStorageBool(storage, "showcontour", true);
}

void TContourWidget::SaveData(const HierStoragePtr& storage) {
  TTransformWidget::SaveData(storage);
  WriteStorageInt(storage, "alphalimit", alpha_limit_);
  WriteStorageColor(storage, "contourcolor", color_);
  WriteStorageInt(storage, "contourthickness", thickness_);
  WriteStorageBool(storage, "showcontour", show_contour_);
}

}  // namespace qm
