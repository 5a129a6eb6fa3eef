/*
 * Keeps a curve painted on a canvas of its own: setters, loading and the clock store their change
 * and mark the widget dirty, and the next Draw or HitTest goes through Redraw, which repaints if
 * needed. Redraw takes the bounds, counts the points, then walks the path and sends each position
 * to Stamp, directly or by way of the antialiaser and PlotSmooth. GetBoundsRect shares the dirty
 * flag, so one change renews both bounds and canvas. For a stepping curve AdvanceTime decides how
 * many points are drawn.
 */
#include "widgets/curve/curve_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/text/number_text.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget_collection.h"

namespace qm {
namespace {

// The screen's size from the engine's options; the classic 800 x 600 when they are missing.
int ScreenOption(IEngine* engine, const char* name, int fallback) {
  if (!engine) return fallback;
  const auto value = PropertyInt(engine->GetOption(name));
  // A zero or negative option counts as missing too, so the clamp in GetBoundsRect gets an upper
  // end above 0.
  return value && *value > 0 ? *value : fallback;
}

}  // namespace

// The lambda holds this object's address; a copied antialiaser would still plot into the original
// widget.
TCurveWidget::TCurveWidget() : antialiaser_(1, 1, [this](int x, int y, double k) { PlotSmooth(x, y, k); }) {}

void TCurveWidget::Initialize() {
  TGroupWidget::Initialize();
  SetProperty("timetolive", Variant(100000));
}

// Guards both the cached bounds and the canvas. Only a Redraw that walked the path clears it; a
// curve with no points stays dirty and is tried again at the next call.
void TCurveWidget::MakeDirty() { dirty_ = true; }

// [SECTION] Owner and path

void TCurveWidget::SetOwner(const WidgetOwnerPtr& owner) {
  TGroupWidget::SetOwner(owner);
  if (path_) path_->Bind(nullptr);
  const WidgetCollectionPtr children = GetChildren();
  // The brush is chosen only here, so a different first child takes over only at the next
  // SetOwner.
  brush_ = children && children->GetCount() > 0 ? children->GetWidgetByIndex(0) : nullptr;
  canvas_width_ = canvas_height_ = 0;
  MakeDirty();
  points_drawn_ = 0;
  direction_ = 1;
  state_ = stepping_ ? 0 : 1;
}

void TCurveWidget::Detach() {
  if (path_) path_->Unbind();
  brush_.reset();
  canvas_.reset();
  brush_image_.reset();
  TGroupWidget::Detach();
}

void TCurveWidget::SetPath(const std::shared_ptr<IPathFunction>& path) {
  path_ = path;
  if (path_) path_->Prepare();
  MakeDirty();
}

void TCurveWidget::RefreshPath() {
  if (path_) path_->Prepare();
  MakeDirty();
}

void TCurveWidget::SetDrawShift(float value) {
  draw_shift_ = value;
  MakeDirty();
}

// [SECTION] Geometry

TRect TCurveWidget::GetBoundsRect() {
  // While clean, or with nothing to measure, the last bounds stand.
  if (!dirty_ || !path_ || !brush_ || draw_shift_ == 0) return bounds_;
  path_->Prepare();
  const TRect path = path_->GetBounds();
  // Stamps reach past the path's points, so each side grows by the brush's size plus one, in 64
  // bits against overflow. With a brush 16 wide, a path from 5 to 100 gives 5 - 17 = -12, cut to
  // 0, and 100 + 17 = 117.
  const std::int64_t grow_x = std::int64_t{brush_->GetWidth()} + 1;
  const std::int64_t grow_y = std::int64_t{brush_->GetHeight()} + 1;
  IEngine* engine = GetEngine();
  const std::int64_t width = ScreenOption(engine, "ScreenWidth", 800);
  const std::int64_t height = ScreenOption(engine, "ScreenHeight", 600);
  const auto cut = [](std::int64_t v, std::int64_t high) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, high)); };
  bounds_ = {cut(path.Left - grow_x, width), cut(path.Top - grow_y, height), cut(path.Right + grow_x, width),
             cut(path.Bottom + grow_y, height)};
  return bounds_;
}

int TCurveWidget::GetWidth() {
  const TRect r = GetBoundsRect();
  return r.Right - r.Left;
}

int TCurveWidget::GetHeight() {
  const TRect r = GetBoundsRect();
  return r.Bottom - r.Top;
}

TPoint TCurveWidget::CanvasOrigin() {
  // Reads bounds_ as it stands, so callers run Redraw first, which brings it up to date.
  return {RoundToInt(bounds_.Left - GetAnchorLeft()), RoundToInt(bounds_.Top - GetAnchorTop())};
}

// [SECTION] Drawing

int TCurveWidget::CountPoints() {
  if (!path_ || draw_shift_ == 0) return 0;
  // A length of 250 with a shift of 2 gives 125 points. A negative shift ends at 0 through max.
  const double points = path_->GetLength() / draw_shift_;
  return std::isfinite(points) ? std::max(RoundToInt(points), 0) : 0;
}

void TCurveWidget::Stamp(int x, int y, std::uint8_t opacity) {
  // The brush image is held only while Redraw runs, so a stamp at any other time does nothing.
  if (!brush_image_ || !canvas_) return;
  const int w = brush_image_->GetWidth();
  const int h = brush_image_->GetHeight();
  const TRect dest{x, y, SaturateToInt(std::int64_t{x} + w), SaturateToInt(std::int64_t{y} + h)};
  if (draw_mode_ == kDrawModeCopyRect) canvas_->Draw(brush_image_, {0, 0, w, h}, dest, opacity, blend_mode_);
  else canvas_->DrawColor(fill_color_, brush_image_, {0, 0, w, h}, dest, opacity, blend_mode_);
}

void TCurveWidget::PlotSmooth(int x, int y, double k) {
  // x and y are already relative to the canvas, since Redraw takes off the bounds' corner before
  // AddPoint. The intensity becomes the stamp's opacity: 0.2 gives 51.
  const int ax = brush_ ? RoundToInt(brush_->GetAnchorLeft()) : 0;
  const int ay = brush_ ? RoundToInt(brush_->GetAnchorTop()) : 0;
  Stamp(SaturateToInt(std::int64_t{x} + ax), SaturateToInt(std::int64_t{y} + ay), static_cast<std::uint8_t>(std::clamp(RoundToInt(k * 255), 0, 255)));
}

bool TCurveWidget::Redraw() {
  // Must come before dirty_ is cleared, as the bounds are measured again only while it is set.
  const TRect bounds = GetBoundsRect();
  const int width = bounds.Right - bounds.Left;
  const int height = bounds.Bottom - bounds.Top;
  if (!canvas_) {
    IEngine* engine = GetEngine();
    if (!engine || !(canvas_ = engine->CreateSurface())) return false;
    canvas_->SetAlphaChannel(true);
  }
  // The canvas only grows; canvas_width_ and canvas_height_ hold the part in use. After a resize
  // the curve is stamped again even if nothing else changed.
  if (canvas_->GetWidth() < width || canvas_->GetHeight() < height) {
    canvas_->SetSize(std::max(width, canvas_->GetWidth()), std::max(height, canvas_->GetHeight()));
    MakeDirty();
  }
  if (!dirty_) return true;
  canvas_width_ = width;
  canvas_height_ = height;
  canvas_->Clear();
  brush_image_ = brush_ ? brush_->GetImage() : nullptr;
  total_ = CountPoints();
  if (!stepping_) points_drawn_ = total_;
  if (total_ == 0) {
    brush_image_.reset();
    return true;
  }
  path_->SetValueByName("TotalTime", static_cast<float>(total_));
  antialiaser_.Reset();
  const std::uint8_t opacity = GetTransparentLevel();
  // The upper end is included: 125 points mean steps 0 to 125, and a stepping curve whose count is
  // 0 still stamps its first position.
  for (int i = 0; i <= points_drawn_; ++i) {
    path_->SetStep(i);
    const double x = path_->GetX();
    const double y = path_->GetY();
    if (smooth_) antialiaser_.AddPoint(x - bounds.Left, y - bounds.Top);
    else Stamp(SaturateToInt(std::int64_t{RoundToInt(x)} - bounds.Left), SaturateToInt(std::int64_t{RoundToInt(y)} - bounds.Top), opacity);
  }
  // The window still holds the last pixels, so without this the end of the line would be missing.
  // It stamps, so the brush image has to be kept until afterwards.
  if (smooth_) antialiaser_.Flush();
  dirty_ = false;
  brush_image_.reset();
  return true;
}

void TCurveWidget::Draw(const SurfacePtr& surface, int x, int y) {
  if (!path_ || draw_shift_ == 0 || !surface || !Redraw()) return;
  const TPoint origin = CanvasOrigin();
  const int left = SaturateToInt(std::int64_t{x} + origin.X);
  const int top = SaturateToInt(std::int64_t{y} + origin.Y);
  surface->Draw(canvas_, {0, 0, canvas_width_, canvas_height_},
                {left, top, SaturateToInt(std::int64_t{left} + canvas_width_), SaturateToInt(std::int64_t{top} + canvas_height_)},
                GetTransparentLevel(), kBlendNormal);
}

bool TCurveWidget::HitTest(const TPoint& point, bool ignore_visibility) {
  if (!TGroupWidget::HitTest(point, ignore_visibility)) return false;
  if (!path_ || draw_shift_ == 0 || !Redraw()) return false;
  const TPoint origin = CanvasOrigin();
  // The anchor cancels out, up to rounding, leaving the distance from the bounds' edge: with
  // anchor 10 and bounds starting at 40 the origin is 30, and point 55 gives 55 - 10 - 30 = 15.
  const int x = SaturateToInt(std::int64_t{point.X} - RoundToInt(GetAnchorLeft()) - origin.X);
  const int y = SaturateToInt(std::int64_t{point.Y} - RoundToInt(GetAnchorTop()) - origin.Y);
  if (x >= canvas_width_ || y >= canvas_height_) return false;
  return (canvas_->GetPixel(x, y) >> 24) != 0;
}

// [SECTION] Growing

void TCurveWidget::AdvanceTime(int elapsed_ms) {
  TGroupWidget::AdvanceTime(elapsed_ms);
  if (!stepping_ || draw_time_ == 0) return;
  const double d = std::min(1.0, static_cast<double>(elapsed_ms) / draw_time_);
  // Judged before the fraction moves and with strict limits. Growing from 0 with a draw time of
  // 1000 and ticks of 250, the fraction is 1 after the fourth tick and 1.25 after the fifth, and
  // the sixth sets state 1.
  state_ = current_t_ > 1 || current_t_ < 0 ? 1 : 0;
  current_t_ += d * direction_;
  // Redraw also counts the total, but it may not have run yet.
  if (total_ == 0) total_ = CountPoints();
  const double fraction = direction_ > 0 ? std::min(1.0, current_t_) : direction_ < 0 ? std::max(0.0, current_t_) : 0;
  const int drawn = RoundToInt(total_ * fraction);
  // Ticks too short to change the rounded count cost no repaint.
  if (drawn != points_drawn_) {
    points_drawn_ = drawn;
    MakeDirty();
    SetChanged(true);
  }
  if (IsDead() && state_ != 1) SetDead(false);
}

// [SECTION] Properties and storage

void TCurveWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "fillcolor") value = Variant(static_cast<std::int64_t>(fill_color_));
  else if (name == "drawmode") value = Variant(int{draw_mode_});
  else if (name == "state") value = Variant(state_);
  else TGroupWidget::DoGetProperty(name, value);
}

void TCurveWidget::DoSetProperty(std::string_view name, const Variant& value) {
  TGroupWidget::DoSetProperty(name, value);
  if (name == "fillcolor") {
    fill_color_ = TextToColor(value.AsString(), 0xFFFFFFFF);
    MakeDirty();
    SetChanged(true);
  } else if (name == "drawmode") {
    draw_mode_ = value.AsString() == "copyrect" ? kDrawModeCopyRect : kDrawModeFillColor;
    MakeDirty();
    SetChanged(true);
  } else if (name == "stepping_direction") {
    const auto v = PropertyInt(value);
    direction_ = v && (*v == 1 || *v == -1) ? *v : 0;
    // Each direction starts from its own end, so turning round midway jumps there instead of going
    // on from the fraction reached.
    if (direction_ == 1) current_t_ = 0;
    if (direction_ == -1) current_t_ = 1;
  } else if (name == "currentT") {
    if (const auto v = PropertyFloat(value)) current_t_ = *v;
  }
}

void TCurveWidget::LoadData(const HierStoragePtr& storage) {
  TGroupWidget::LoadData(storage);
  SetProperty("timetolive", Variant(ReadStorageInt(storage, "curve_time", 100000)));
  const double shift = ReadStorageFloat(storage, "draw_shift", 1);
  // A shift that is not finite becomes 1, but 0 is kept and turns drawing off.
  draw_shift_ = std::isfinite(shift) ? shift : 1;
  smooth_ = ReadStorageBool(storage, "smooth", true);
  stepping_ = ReadStorageBool(storage, "stepping", false);
  draw_time_ = ReadStorageInt(storage, "drawtime", 1000);
  draw_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "drawmode", kDrawModeChoices, kDrawModeFillColor));
  blend_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "blendingmode", kBlendModeChoices, kBlendNormal));
  fill_color_ = ReadStorageColor(storage, "fillcolor", 0xFFFFFFFF);
  // The old path goes even when the storage has no "function", so a second load never keeps it.
  path_.reset();
  if (storage->GetChildCount("function") > 0) {
    path_ = std::dynamic_pointer_cast<IPathFunction>(CreateObjectFromChild(storage, "function"));
  }
  MakeDirty();
}

void TCurveWidget::SaveData(const HierStoragePtr& storage) {
  TGroupWidget::SaveData(storage);
  WriteStorageInt(storage, "curve_time", GetProperty("timetolive").TryInt().value_or(0));
  WriteStorageFloat(storage, "draw_shift", draw_shift_);
  WriteStorageBool(storage, "smooth", smooth_);
  WriteStorageBool(storage, "stepping", stepping_);
  WriteStorageInt(storage, "drawtime", draw_time_);
  WriteStorageEnum(storage, "drawmode", kDrawModeChoices, draw_mode_);
  WriteStorageEnum(storage, "blendingmode", kBlendModeChoices, blend_mode_);
  WriteStorageColor(storage, "fillcolor", fill_color_);
  if (path_) SavePersistentToChild(path_, storage, "function");
}

}  // namespace qm
