/*
 * Draws the inner widget and then blanks the pixels whose direction from the tip lies in the
 * sector. RenderTransform puts the corner of the inner bounds at the target's top-left, and
 * GetResultOffset undoes that shift when the result is drawn. The four numbers are reached by name
 * through Field, for properties and storage alike.
 */
#include "widgets/transform/cut_sector_widget.h"

#include <cmath>
#include <numbers>

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {

// Moves a negative start and the other angles up by a turn, so that one comparison is enough. For
// -30 to 300, direction -170 first becomes 190, then 550, and lies between 330 and 660. Equal
// angles make an empty sector.
bool TCutSectorWidget::InSector(double f, double s, double e) {
  if (s < 0) {
    if (f < s) f += 360;
    s += 360;
    e += 360;
    f += 360;
  }
  if (f < 0) f += 360;
  return s <= f && f < e;
}

double TCutSectorWidget::GetLeft() {
  const WidgetPtr& inner = GetInner();
  return inner ? GetAnchorLeft() - RoundToInt(inner->GetAnchorLeft() - inner->GetLeft()) : GetAnchorLeft();
}

double TCutSectorWidget::GetTop() {
  const WidgetPtr& inner = GetInner();
  return inner ? GetAnchorTop() - RoundToInt(inner->GetAnchorTop() - inner->GetTop()) : GetAnchorTop();
}

TPoint TCutSectorWidget::GetResultOffset() {
  const WidgetPtr& inner = GetInner();
  if (!inner) return {0, 0};
  const TPoint anchor = AnchorInBounds(*inner);
  return {SaturateToInt(-std::int64_t{anchor.X}), SaturateToInt(-std::int64_t{anchor.Y})};
}

void TCutSectorWidget::RenderTransform(const SurfacePtr& target) {
  const WidgetPtr& inner = GetInner();
  if (!inner) return;
  const TPoint anchor = AnchorInBounds(*inner);
  inner->Draw(target, anchor.X, anchor.Y);
  const int width = target->GetWidth();
  const int height = target->GetHeight();
  for (int y = 0; y < height; ++y) {
    std::uint32_t* line = target->GetScanLine(y);
    for (int x = 0; x < width; ++x) {
      // With y growing downwards, 0 is right and 90 is down. At the tip itself atan2(0, 0) gives
      // 0.
      const double f = std::atan2(y - center_y_, x - center_x_) * 180 / std::numbers::pi;
      // The alpha goes too, so HitTest in the base class misses the cut part.
      if (InSector(f, start_angle_, end_angle_)) line[x] = 0;
    }
  }
}

// LoadData and SaveData dereference the result unchecked, so the names in their lists must be
// known here.
double* TCutSectorWidget::Field(std::string_view name) {
  if (name == "centerx") return &center_x_;
  if (name == "centery") return &center_y_;
  if (name == "startangle") return &start_angle_;
  if (name == "endangle") return &end_angle_;
  return nullptr;
}

void TCutSectorWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (const double* field = Field(name)) value = Variant(*field);
  else TTransformWidget::DoGetProperty(name, value);
}

void TCutSectorWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (double* field = Field(name)) {
    const auto v = PropertyFloat(value);
    if (!v || *v == *field) return;
    *field = *v;
    InvalidateTransform();
  } else {
    TTransformWidget::DoSetProperty(name, value);
  }
}

void TCutSectorWidget::LoadData(const HierStoragePtr& storage) {
  TTransformWidget::LoadData(storage);
  for (const char* name : {"centerx", "centery", "startangle", "endangle"}) {
    // An infinite or NaN number becomes 0; NaN would fail the comparisons in InSector.
    const double v = ReadStorageFloat(storage, name, 0);
    *Field(name) = std::isfinite(v) ? v : 0;
  }
}

void TCutSectorWidget::SaveData(const HierStoragePtr& storage) {
  TTransformWidget::SaveData(storage);
  for (const char* name : {"centerx", "centery", "startangle", "endangle"}) WriteStorageFloat(storage, name, *Field(name));
}

}  // namespace qm
