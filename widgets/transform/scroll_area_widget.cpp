/*
 * Shows a window of a set size onto the inner widget. RenderTransform subtracts the shift when
 * drawing, and LocalToChild adds it to a point on its way to the inner widget, so the two must
 * stay opposite for input to land on what is seen. Setting a new size or shift calls
 * InvalidateTransform, since the kept picture shows the old part.
 */
#include "widgets/transform/scroll_area_widget.h"

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TScrollAreaWidget::SetWidth(int value) {
  if (value == width_) return;
  width_ = value;
  InvalidateTransform();
}

void TScrollAreaWidget::SetHeight(int value) {
  if (value == height_) return;
  height_ = value;
  InvalidateTransform();
}

// With a shift of 30, window point 5 is inner point 35.
TPoint TScrollAreaWidget::LocalToChild(const TPoint& point) {
  return {SaturateToInt(std::int64_t{point.X} + shift_left_), SaturateToInt(std::int64_t{point.Y} + shift_top_)};
}

void TScrollAreaWidget::RenderTransform(const SurfacePtr& target) {
  const WidgetPtr& inner = GetInner();
  if (!inner) return;
  // An inner anchor at 10 and a shift of 30 draw at -20, which brings inner point 30 to the
  // window's corner; what lies outside the target is cut off.
  inner->Draw(target, SaturateToInt(std::int64_t{RoundToInt(inner->GetAnchorLeft())} - shift_left_),
              SaturateToInt(std::int64_t{RoundToInt(inner->GetAnchorTop())} - shift_top_));
}

void TScrollAreaWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "shiftleft") value = Variant(shift_left_);
  else if (name == "shifttop") value = Variant(shift_top_);
  else TTransformWidget::DoGetProperty(name, value);
}

void TScrollAreaWidget::DoSetProperty(std::string_view name, const Variant& value) {
  // Converted before the name is looked at; other names get the untouched value passed on.
  const auto v = PropertyInt(value);
  if (name == "width") {
    if (v) SetWidth(*v);
  } else if (name == "height") {
    if (v) SetHeight(*v);
  } else if (name == "shiftleft" || name == "shifttop") {
    int& field = name == "shiftleft" ? shift_left_ : shift_top_;
    if (!v || *v == field) return;
    field = *v;
    InvalidateTransform();
  } else {
    TTransformWidget::DoSetProperty(name, value);
  }
}

void TScrollAreaWidget::LoadData(const HierStoragePtr& storage) {
  TTransformWidget::LoadData(storage);
  width_ = ReadStorageInt(storage, "width", 0);
  height_ = ReadStorageInt(storage, "height", 0);
  shift_left_ = ReadStorageInt(storage, "shiftleft", 0);
  shift_top_ = ReadStorageInt(storage, "shifttop", 0);
}

void TScrollAreaWidget::SaveData(const HierStoragePtr& storage) {
  TTransformWidget::SaveData(storage);
  WriteStorageInt(storage, "width", width_);
  WriteStorageInt(storage, "height", height_);
  // A shift left out here loads as 0 again.
  WriteStorageInt(storage, "shiftleft", shift_left_, shift_left_ != 0);
  WriteStorageInt(storage, "shifttop", shift_top_, shift_top_ != 0);
}

}  // namespace qm
