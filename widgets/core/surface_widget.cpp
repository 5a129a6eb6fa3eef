/*
 * Shows a rectangle cut out of a surface, blitted as it is or used as a mask for one colour.
 * Property writes mark the widget moved or changed, and the next dirty pass repaints it. Every new
 * surface goes through TakeSurface, which also resets size and shifts. The linked variant calls it
 * on clock ticks, after drawing another widget into a spare picture.
 */
#include "widgets/core/surface_widget.h"

#include <algorithm>

#include "engine/objects/storage_values.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/surface/blend_mode.h"
#include "engine/text/number_text.h"
#include "widgets/core/widget_values.h"

namespace qm {

// [SECTION] TSurfaceWidget

void TSurfaceWidget::LoadData(const HierStoragePtr& storage) {
  TVisualWidget::LoadData(storage);
  draw_mode_ = static_cast<std::uint8_t>(ReadStorageEnum(storage, "drawmode", kDrawModeChoices, kDrawModeCopyRect));
  fill_color_ = ReadStorageColor(storage, "fillcolor", 0);
}

void TSurfaceWidget::SaveData(const HierStoragePtr& storage) {
  TVisualWidget::SaveData(storage);
  WriteStorageEnum(storage, "drawmode", kDrawModeChoices, draw_mode_, draw_mode_ != kDrawModeCopyRect);
  WriteStorageColor(storage, "fillcolor", fill_color_);
}

// Size and shifts keep their values; Draw does nothing once the surface is null.
void TSurfaceWidget::Detach() {
  surface_.reset();
  TVisualWidget::Detach();
}

void TSurfaceWidget::SetSurface(const Variant& value) { TakeSurface(value.AsInterface<ISurface>()); }

// Marks the widget moved even when the same surface comes back, since its pixels may differ. A
// null surface gives a size of 0 by 0.
void TSurfaceWidget::TakeSurface(SurfacePtr surface) {
  surface_ = std::move(surface);
  SetMoved();
  width_ = surface_ ? surface_->GetWidth() : 0;
  height_ = surface_ ? surface_->GetHeight() : 0;
  shift_left_ = 0;
  shift_top_ = 0;
}

// A value that yields no integer, or the one already held, leaves both the field and the moved
// flag alone.
void TSurfaceWidget::StoreMoving(std::int32_t& field, const Variant& value) {
  const auto v = PropertyInt(value);
  if (!v || *v == field) return;
  field = *v;
  SetMoved();
}

// The colour goes out as 64 bits because an opaque one such as $FF000000 is 4278190080, beyond a
// signed 32-bit integer.
void TSurfaceWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "surface") value = Variant(std::shared_ptr<IInterface>(surface_));
  else if (name == "shiftleft") value = Variant(shift_left_);
  else if (name == "shifttop") value = Variant(shift_top_);
  else if (name == "fillcolor") value = Variant(static_cast<std::int64_t>(fill_color_));
  else if (name == "drawmode") value = Variant(int{draw_mode_});
  else TVisualWidget::DoGetProperty(name, value);
}

void TSurfaceWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "surface") {
    SetSurface(value);
  } else if (name == "width") {
    StoreMoving(width_, value);
  } else if (name == "height") {
    StoreMoving(height_, value);
  } else if (name == "shiftleft") {
    StoreMoving(shift_left_, value);
  } else if (name == "shifttop") {
    StoreMoving(shift_top_, value);
  } else if (name == "fillcolor") {
    const std::uint32_t color = TextToColor(value.AsString(), 0);
    if (color != fill_color_) SetChanged(true);
    fill_color_ = color;
  } else if (name == "drawmode") {
    const auto v = PropertyInt(value);
    // The range check comes before the narrowing: 257 cast to a byte would turn into 1, a valid
    // mode.
    if (!v || *v < kDrawModeCopyRect || *v > kDrawModeFillColor) return;
    if (*v != draw_mode_) SetChanged(true);
    draw_mode_ = static_cast<std::uint8_t>(*v);
  } else {
    TVisualWidget::DoSetProperty(name, value);
  }
}

void TSurfaceWidget::Draw(const SurfacePtr& surface, int x, int y) {
  if (!surface_ || !surface) return;
  // With shift 10, width 50 and x 100 the source spans 10 to 60 and the destination 100 to 150.
  // The sums are made in 64 bits, as adding two large ints could overflow.
  const TRect source{shift_left_, shift_top_, SaturateToInt(std::int64_t{shift_left_} + width_),
                     SaturateToInt(std::int64_t{shift_top_} + height_)};
  const TRect dest{x, y, SaturateToInt(std::int64_t{x} + width_), SaturateToInt(std::int64_t{y} + height_)};
  if (draw_mode_ == kDrawModeFillColor) {
    surface->DrawColor(fill_color_, surface_, source, dest, GetTransparentLevel(), kBlendNormal);
  } else {
    surface->Draw(surface_, source, dest, GetTransparentLevel(), kBlendNormal);
  }
}

// [SECTION] TLinkedSurfaceWidget

void TLinkedSurfaceWidget::LoadData(const HierStoragePtr& storage) {
  TSurfaceWidget::LoadData(storage);
  linked_widget_name_ = ReadStorageString(storage, "linked_widget_name", "");
}

void TLinkedSurfaceWidget::SaveData(const HierStoragePtr& storage) {
  TSurfaceWidget::SaveData(storage);
  WriteStorageString(storage, "linked_widget_name", linked_widget_name_, !linked_widget_name_.empty());
}

void TLinkedSurfaceWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "linked_widget_name") value = Variant(linked_widget_name_);
  else TSurfaceWidget::DoGetProperty(name, value);
}

void TLinkedSurfaceWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "linked_widget_name") linked_widget_name_ = value.AsString();
  else TSurfaceWidget::DoSetProperty(name, value);
}

// The path is looked up afresh on each tick, so no reference to the linked widget outlives the
// call.
void TLinkedSurfaceWidget::AdvanceTime(int elapsed_ms) {
  TSurfaceWidget::AdvanceTime(elapsed_ms);
  const WidgetPtr linked = FindWidget(linked_widget_name_);
  if (!linked) return;
  // As the linked widget's picture: only with an owner that reaches an engine.
  const WidgetOwnerPtr owner = linked->GetOwner();
  if (!owner || !owner->GetEngine()) {
    TakeSurface(nullptr);
    return;
  }
  const TRect bounds = linked->GetBoundsRect();
  const int width = PictureSide(bounds.Left, bounds.Right);
  const int height = PictureSide(bounds.Top, bounds.Bottom);
  // Two pictures in turn: the one on show stays intact while the other is drawn, as the
  // linked widget may contain this one.
  SurfacePtr& target = snapshots_[GetSurface() == snapshots_[0] ? 1 : 0];
  // With no surface set, the first tick compares null with null and fills slot 1; the next fills
  // slot 0, and so on in turn.
  if (!target) target = owner->GetEngine()->CreateSurface();
  if (!target) return;
  // A reused picture still holds an earlier snapshot, which would show through wherever the new
  // one is transparent.
  if (target->GetWidth() != width || target->GetHeight() != height) target->SetSize(width, height);
  else target->Clear();
  target->SetAlphaChannel(true);
  linked->Draw(target, RoundToInt(linked->GetAnchorLeft() - bounds.Left), RoundToInt(linked->GetAnchorTop() - bounds.Top));
  // Marks the widget moved, so it repaints after each snapshot, and overwrites any size or shift
  // written since the last one.
  TakeSurface(target);
}

}  // namespace qm
