/*
 * Keeps a widget's place, visibility and z order, and turns changes to them into rectangles for
 * the owner to repaint. Setters only record the new value and, where needed, a flag; the dirty
 * pass later reads the flags, reports the old and new rectangles and clears the flags. The sized
 * variant adds width and height on the same scheme.
 */
#include "widgets/core/visual_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/storage_values.h"
#include "engine/runtime/engine_interfaces.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TVisualWidget::SetZ(int value) {
  if (value == z_) return;
  SetChanged(true);
  z_ = value;
  BumpWidgetZGeneration();
}

void TVisualWidget::SetAnchorLeft(double value) {
  if (value != anchor_left_) moved_ = true;
  anchor_left_ = value;
}

void TVisualWidget::SetAnchorTop(double value) {
  if (value != anchor_top_) moved_ = true;
  anchor_top_ = value;
}

// The draw position puts the bounds' corner at 0,0: with the anchor at 30 and the bounds starting
// at 20, drawing starts at 10. Returns null without an owner, an engine or a new surface.
SurfacePtr TVisualWidget::GetImage() {
  if (!HasOwner()) return nullptr;
  IEngine* engine = OwnerRaw()->GetEngine();
  if (!engine) return nullptr;
  SurfacePtr image = engine->CreateSurface();
  if (!image) return nullptr;
  const TRect bounds = GetBoundsRect();
  image->SetSize(PictureSide(bounds.Left, bounds.Right), PictureSide(bounds.Top, bounds.Bottom));
  image->SetAlphaChannel(true);
  Draw(image, RoundToInt(anchor_left_ - bounds.Left), RoundToInt(anchor_top_ - bounds.Top));
  return image;
}

void TVisualWidget::UpdateFrame(bool force_old, bool force_new) {
  TAbstractWidget::UpdateFrame(force_old, force_new);
  UpdateVisual(force_old, force_new);
}

// Without an owner the flags stay set and wait for a later pass. The old rectangle goes first,
// while last_rect_ still holds it: a move from 0..10 to 5..15 reports both spans.
void TVisualWidget::RepaintVisual(bool force_old, bool force_new) {
  if (!HasOwner()) return;
  IWidgetOwner* owner = OwnerRaw();
  const bool visible = IsVisible();
  if (was_visible_ && (moved_ || !visible || force_old)) {
    owner->InvalidateRect(last_rect_);
    if (!visible) rect_invalidated_ = true;
  }
  if (visible && !IsDead() && (moved_ || first_update_ || GetChanged() || force_new || !was_visible_)) {
    const TRect bounds = GetBoundsRect();
    // The screen's origin in owner space, negated, is the shift from owner to screen: for an owner
    // at screen 100 the origin is -100, so a left edge of 10 becomes 110.
    const TPoint origin = ScreenToOwner({0, 0});
    current_rect_ = ShiftRect(bounds, SubSat(0, origin.X), SubSat(0, origin.Y));
    owner->InvalidateRect(current_rect_);
    rect_invalidated_ = true;
  }
  first_update_ = false;
  moved_ = false;
  SetChanged(false);
  last_rect_ = current_rect_;
  was_visible_ = visible;
  paint_rect_ = visible ? current_rect_ : TRect{};
  paint_known_ = true;
}

void TVisualWidget::LoadData(const HierStoragePtr& storage) {
  TAbstractWidget::LoadData(storage);
  visible_ = ReadStorageBool(storage, "visible", false);
  z_ = ReadStorageInt(storage, "z", 0);
  const double left = ReadStorageFloat(storage, "anchor_left", 0);
  const double top = ReadStorageFloat(storage, "anchor_top", 0);
  // A NaN or infinity from storage would spread into the drawing offsets, so it becomes 0.
  anchor_left_ = std::isfinite(left) ? left : 0;
  anchor_top_ = std::isfinite(top) ? top : 0;
  mousestop_ = ReadStorageBool(storage, "mousestop", false);
}

void TVisualWidget::SaveData(const HierStoragePtr& storage) {
  TAbstractWidget::SaveData(storage);
  WriteStorageBool(storage, "visible", visible_, visible_);
  WriteStorageInt(storage, "z", z_, z_ != 0);
  WriteStorageFloat(storage, "anchor_left", anchor_left_);
  WriteStorageFloat(storage, "anchor_top", anchor_top_);
  WriteStorageBool(storage, "mousestop", mousestop_, mousestop_);
}

// Moved rather than changed, so the old rectangle is repainted too: shrinking from 100 to 60
// uncovers 40 pixels.
void TSingleWidget::SetWidth(int value) {
  if (value == width_) return;
  width_ = value;
  SetMoved();
}

void TSingleWidget::SetHeight(int value) {
  if (value == height_) return;
  height_ = value;
  SetMoved();
}

// Goes through the virtual setters, so overrides take part; a value that yields no integer is
// ignored.
void TSingleWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "width") {
    if (const auto v = PropertyInt(value)) SetWidth(*v);
  } else if (name == "height") {
    if (const auto v = PropertyInt(value)) SetHeight(*v);
  } else {
    TVisualWidget::DoSetProperty(name, value);
  }
}

void TSingleWidget::LoadData(const HierStoragePtr& storage) {
  TVisualWidget::LoadData(storage);
  width_ = ReadStorageInt(storage, "width", 0);
  height_ = ReadStorageInt(storage, "height", 0);
}

void TSingleWidget::SaveData(const HierStoragePtr& storage) {
  TVisualWidget::SaveData(storage);
  WriteStorageInt(storage, "width", width_);
  WriteStorageInt(storage, "height", height_);
}

}  // namespace qm
