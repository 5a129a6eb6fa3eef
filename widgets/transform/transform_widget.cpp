/*
 * Wraps a widget and draws it through two kept surfaces: inner_image_ holds the plain picture and
 * render_ the transformed result. inner_changed_ tells that the first is stale, dirty_ that the
 * second is. Draw and HitTest both go through UpdateSurface, which calls RenderTransform only when
 * dirty_ is set, and that in turn may ask InnerImage for the picture. UpdateFrame picks up changes
 * of the inner widget and sets both flags. The smooth-moving class at the end adds a shift by a
 * fraction of a pixel, optionally with a kept surface per fraction.
 */
#include "widgets/transform/transform_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

// How far the anchor lies from the corner of the bounds: anchor 50 and left edge 42 give 8.
// Drawing the widget at this point brings its bounds to 0, 0.
TPoint AnchorInBounds(IWidget& widget) {
  const TRect bounds = widget.GetBoundsRect();
  return {RoundToInt(widget.GetAnchorLeft() - bounds.Left), RoundToInt(widget.GetAnchorTop() - bounds.Top)};
}

// [SECTION] Transform base

void TTransformWidget::SetOwner(const WidgetOwnerPtr& owner) {
  TDecorateWidget::SetOwner(owner);
  inner_changed_ = true;
  InvalidateTransform();
}

void TTransformWidget::Detach() {
  render_.reset();
  inner_image_.reset();
  TDecorateWidget::Detach();
}

// Leaves inner_changed_ alone, so a caller whose inner picture is stale must set that flag itself.
void TTransformWidget::InvalidateTransform() {
  SetChanged(true);
  SetMoved();
  dirty_ = true;
}

// Null without an inner widget, without an engine or when a side exceeds the limit; callers have
// to test for it.
SurfacePtr TTransformWidget::InnerImage() {
  const WidgetPtr& inner = GetInner();
  if (!inner) return nullptr;
  const TRect bounds = inner->GetBoundsRect();
  const std::int64_t width = std::max<std::int64_t>(std::int64_t{bounds.Right} - bounds.Left, 0);
  const std::int64_t height = std::max<std::int64_t>(std::int64_t{bounds.Bottom} - bounds.Top, 0);
  if (width > kMaxRenderSide || height > kMaxRenderSide) return nullptr;
  if (!inner_image_) {
    IEngine* engine = Engine();
    if (!engine || !(inner_image_ = engine->CreateSurface())) return nullptr;
    inner_image_->SetAlphaChannel(true);
  }
  // A new angle or zoom alone renders again from the picture it has.
  if (!inner_changed_ && inner_image_->GetWidth() == width && inner_image_->GetHeight() == height) return inner_image_;
  // Cleared before the draw, so a change reported through InvalidateRect while the inner widget
  // draws is kept for the next call.
  inner_changed_ = false;
  if (inner_image_->GetWidth() != width || inner_image_->GetHeight() != height) {
    inner_image_->SetSize(static_cast<int>(width), static_cast<int>(height));
  } else {
    inner_image_->Clear();
  }
  inner->Draw(inner_image_, RoundToInt(inner->GetAnchorLeft() - bounds.Left), RoundToInt(inner->GetAnchorTop() - bounds.Top));
  return inner_image_;
}

// False means there is nothing to show; a dirty_ that was set then stays set for a later try.
bool TTransformWidget::UpdateSurface() {
  const TRect bounds = GetBoundsRect();
  const std::int64_t width = std::int64_t{bounds.Right} - bounds.Left;
  const std::int64_t height = std::int64_t{bounds.Bottom} - bounds.Top;
  if (width <= 0 || height <= 0 || width > kMaxRenderSide || height > kMaxRenderSide) return false;
  if (!render_) {
    IEngine* engine = Engine();
    if (!engine) return false;
    render_ = engine->CreateSurface();
    if (!render_) return false;
    render_->SetAlphaChannel(true);
    dirty_ = true;
  }
  if (render_->GetWidth() != width || render_->GetHeight() != height) {
    render_->SetSize(static_cast<int>(width), static_cast<int>(height));
    dirty_ = true;
  }
  if (dirty_) {
    // Needed because a RenderTransform that returns early must leave an empty picture, not the
    // last one.
    render_->Clear();
    RenderTransform(render_);
    dirty_ = false;
  }
  return true;
}

void TTransformWidget::Draw(const SurfacePtr& surface, int x, int y) {
  if (!GetInner() || !surface || !UpdateSurface()) return;
  // The offset leads from the anchor to the picture's corner. The blend mode is applied here and
  // not in the render, so changing it needs no new one.
  const TPoint offset = GetResultOffset();
  const int left = SaturateToInt(std::int64_t{x} + offset.X);
  const int top = SaturateToInt(std::int64_t{y} + offset.Y);
  surface->Draw(render_, {0, 0, render_->GetWidth(), render_->GetHeight()},
                {left, top, SaturateToInt(std::int64_t{left} + render_->GetWidth()),
                 SaturateToInt(std::int64_t{top} + render_->GetHeight())},
                GetTransparentLevel(), blend_mode_);
}

bool TTransformWidget::HitTest(const TPoint& point, bool ignore_visibility) {
  if (!TDecorateWidget::HitTest(point, ignore_visibility)) return false;
  if (!GetInner() || !UpdateSurface()) return false;
  const TPoint offset = GetResultOffset();
  // Reverses the placement in Draw: anchor 100 and offset -8 put the picture at 92, so point 95
  // reads column 3.
  const int x = SaturateToInt(std::int64_t{point.X} - RoundToInt(GetAnchorLeft()) - offset.X);
  const int y = SaturateToInt(std::int64_t{point.Y} - RoundToInt(GetAnchorTop()) - offset.Y);
  return (render_->GetPixel(x, y) >> 24) != 0;
}

void TTransformWidget::UpdateFrame(bool force_old, bool force_new) {
  if (const WidgetPtr inner = GetInner()) {
    inner->UpdateFrame(force_old, force_new);
    // Asked after the inner widget's own update, so a change made in this frame is noticed in the
    // same frame.
    if (inner->IsRectInvalidated()) {
      inner_changed_ = true;
      InvalidateTransform();
    }
  }
  TDecorateWidget::UpdateFrame(force_old, force_new);
}

TPoint TTransformWidget::ScreenToLocal(const TPoint& point) {
  const TPoint local = TDecorateWidget::ScreenToLocal(point);
  const TPoint offset = GetResultOffset();
  return LocalToChild({SaturateToInt(std::int64_t{local.X} - offset.X), SaturateToInt(std::int64_t{local.Y} - offset.Y)});
}

// The rectangle is not used, as the whole picture is rendered again.
void TTransformWidget::InvalidateRect(const TRect&) {
  dirty_ = true;
  inner_changed_ = true;
}

void TTransformWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "need_to_repaint") value = Variant(dirty_);
  else if (name == "blendingmode") value = Variant(int{blend_mode_});
  else TDecorateWidget::DoGetProperty(name, value);
}

void TTransformWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "need_to_repaint") {
    if (const auto v = PropertyBool(value); v && *v) {
      inner_changed_ = true;
      InvalidateTransform();
    }
  } else if (name == "blendingmode") {
    const auto v = PropertyInt(value);
    // The range is checked before the cast, as 256 would wrap to 0 in eight bits.
    if (!v || *v < 0 || *v > kBlendBltFast || *v == blend_mode_) return;
    blend_mode_ = static_cast<std::uint8_t>(*v);
    SetChanged(true);
  } else {
    TDecorateWidget::DoSetProperty(name, value);
  }
}

void TTransformWidget::LoadData(const HierStoragePtr& storage) {
  TDecorateWidget::LoadData(storage);
  // Without a surface a stored "no" cannot hold, since nothing has been rendered yet.
  dirty_ = ReadStorageBool(storage, "need_to_repaint", true) || !render_;
  blend_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "blendingmode", kBlendModeChoices, kBlendNormal));
}

void TTransformWidget::SaveData(const HierStoragePtr& storage) {
  TDecorateWidget::SaveData(storage);
  WriteStorageBool(storage, "need_to_repaint", dirty_);
  WriteStorageEnum(storage, "blendingmode", kBlendModeChoices, blend_mode_);
}

// [SECTION] Smooth move

double TSmoothMoveWidget::Fraction(double v) const {
  // Rounding down keeps the fraction from going below 0 at negative positions: -1.3 gives 0.7,
  // which a step of 0.25 then cuts to 0.5.
  const double fraction = v - std::floor(v);
  if (step_ <= 0) return fraction;
  return std::trunc(fraction / step_) * step_;
}

// The base class gets the whole part and sub_x_ the rest: 10.6 becomes 10 and 0.5 with a step of
// 0.25.
void TSmoothMoveWidget::SetAnchorLeft(double value) {
  TTransformWidget::SetAnchorLeft(std::floor(value));
  const double sub = Fraction(value);
  if (sub == sub_x_) return;
  sub_x_ = sub;
  // InvalidateTransform would also throw away cache_, whose pictures for other fractions still
  // hold.
  MarkDirty();
  SetMoved();
}

void TSmoothMoveWidget::SetAnchorTop(double value) {
  TTransformWidget::SetAnchorTop(std::floor(value));
  const double sub = Fraction(value);
  if (sub == sub_y_) return;
  sub_y_ = sub;
  MarkDirty();
  SetMoved();
}

// One pixel more, because a picture shifted by a fraction spreads into the next column and row.
int TSmoothMoveWidget::GetWidth() { return GetInner() ? SaturateToInt(std::int64_t{GetInner()->GetWidth()} + 1) : 0; }
int TSmoothMoveWidget::GetHeight() { return GetInner() ? SaturateToInt(std::int64_t{GetInner()->GetHeight()} + 1) : 0; }

void TSmoothMoveWidget::InvalidateTransform() {
  cache_.clear();
  TTransformWidget::InvalidateTransform();
}

void TSmoothMoveWidget::RenderTransform(const SurfacePtr& target) {
  const SurfacePtr image = InnerImage();
  if (!image) return;
  const int n = step_ > 0 ? static_cast<int>(1.0 / step_) : 0;
  const int ix = step_ > 0 ? static_cast<int>(sub_x_ / step_) : -1;
  const int iy = step_ > 0 ? static_cast<int>(sub_y_ / step_) : -1;
  // A step of 0 gives index -1 and is drawn directly. So is a fraction past the last whole step: a
  // step of 0.4 gives n = 2, but the fraction 0.8 has index 2.
  if (!caching_ || ix < 0 || iy < 0 || ix >= n || iy >= n) {
    target->DrawAt(image, sub_x_, sub_y_);
    return;
  }
  cache_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  // For a step of 0.25, fractions 0.5 across and 0.25 down give entry 1 * 4 + 2 = 6 of 16.
  SurfacePtr& entry = cache_[static_cast<std::size_t>(iy) * static_cast<std::size_t>(n) + static_cast<std::size_t>(ix)];
  if (!entry) {
    IEngine* engine = Engine();
    if (!engine || !(entry = engine->CreateSurface())) return;
    entry->SetSize(target->GetWidth(), target->GetHeight());
    entry->SetAlphaChannel(true);
    entry->DrawAt(image, sub_x_, sub_y_);
  }
  const TRect whole{0, 0, entry->GetWidth(), entry->GetHeight()};
  target->Draw(entry, whole, whole, 255, kBlendBltFast);
}

void TSmoothMoveWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "sampling_step") value = Variant(step_);
  else if (name == "caching") value = Variant(caching_);
  else TTransformWidget::DoGetProperty(name, value);
}

void TSmoothMoveWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "sampling_step") {
    if (const auto v = PropertyFloat(value)) {
      step_ = std::clamp(*v, 0.0, 1.0);
      // A new step renumbers the entries, so old ones would be shown for the wrong fraction.
      cache_.clear();
    }
  } else if (name == "caching") {
    if (const auto v = PropertyBool(value)) {
      caching_ = *v;
      cache_.clear();
    }
  } else {
    TTransformWidget::DoSetProperty(name, value);
  }
}

void TSmoothMoveWidget::LoadData(const HierStoragePtr& storage) {
  TTransformWidget::LoadData(storage);
  const double step = ReadStorageFloat(storage, "sampling_step", 0.25);
  // The clamp alone would let NaN through.
  step_ = std::isfinite(step) ? std::clamp(step, 0.0, 1.0) : 0.25;
  caching_ = ReadStorageBool(storage, "caching", false);
  cache_.clear();
  // The loaded anchor is set again to split it into whole part and fraction; step_ has to be read
  // before, as Fraction uses it.
  sub_x_ = sub_y_ = 0;
  SetAnchorLeft(GetAnchorLeft());
  SetAnchorTop(GetAnchorTop());
}

void TSmoothMoveWidget::SaveData(const HierStoragePtr& storage) {
  TTransformWidget::SaveData(storage);
  WriteStorageFloat(storage, "sampling_step", step_);
  WriteStorageBool(storage, "caching", caching_, caching_);
}

}  // namespace qm
