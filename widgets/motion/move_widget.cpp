/*
 * Drives a surface widget's anchor and opacity from its clock. AdvanceTime decides whether the
 * widget waits, dies, stands at its start or travels, and leaves the path to the virtual
 * UpdatePosition: a straight line here, an arc in the circular class. Each position is computed
 * afresh from the start and end points, so rounding does not build up from step to step.
 */
#include "widgets/motion/move_widget.h"

#include <cmath>
#include <numbers>

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"

namespace qm {
namespace {

// The key's integer, or Current when the key is missing or no number.
int ReadIntText(const HierStoragePtr& storage, std::string_view name, int current) {
  const std::string text = ReadStorageString(storage, name, "");
  const auto value = PropertyInt(Variant(text));
  return value ? *value : current;
}

}  // namespace

// [SECTION] Straight move

void TMoveWidget::Initialize() {
  TSurfaceWidget::Initialize();
  SetTransparentLevel(255);
}

int* TMoveWidget::PositionField(std::string_view name) {
  if (name == "startposx") return &start_x_;
  if (name == "startposy") return &start_y_;
  if (name == "endposx") return &end_x_;
  if (name == "endposy") return &end_y_;
  return nullptr;
}

void TMoveWidget::AdvanceTime(int elapsed_ms) {
  TSurfaceWidget::AdvanceTime(elapsed_ms);
  const int t = GetCurrentTime();
  // Read at every step, so a changed time to live takes effect during the move; a value that is no
  // integer counts as 0.
  const int duration = GetProperty("timetolive").TryInt().value_or(0);
  if (t < 0) return;
  // The test is strict: with 500 ms the widget still stands at its end point at 500 and dies at
  // 501. It also catches negative durations, and with the zero case below it keeps the divisions
  // from seeing a zero.
  if (duration < t) {
    SetDead(true);
    return;
  }
  if (duration == 0) {
    // Nothing to travel: at the start, with the start opacity.
    SetAnchorLeft(start_x_);
    SetAnchorTop(start_y_);
    return;
  }
  UpdatePosition(t, duration);
  if (start_level_ != end_level_) {
    // The product is taken in 64 bits because time and level difference can outgrow an int. From
    // 255 to 0 over 1000 ms, 250 ms gives 255 - 63 = 192, as the division drops the fraction.
    const std::int64_t level = start_level_ + std::int64_t{t} * (end_level_ - start_level_) / duration;
    SetTransparentLevel(static_cast<std::uint8_t>(level & 0xFF));
  }
}

void TMoveWidget::UpdatePosition(int t, int duration) {
  const double f = static_cast<double>(t) / duration;
  SetAnchorLeft(start_x_ + static_cast<double>(RoundToInt((end_x_ - static_cast<double>(start_x_)) * f)));
  SetAnchorTop(start_y_ + static_cast<double>(RoundToInt((end_y_ - static_cast<double>(start_y_)) * f)));
}

void TMoveWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (int* field = PositionField(name)) {
    // Only the field changes; the anchor follows at the next clock step.
    if (const auto v = PropertyInt(value)) *field = *v;
  } else {
    TSurfaceWidget::DoSetProperty(name, value);
  }
}

void TMoveWidget::LoadData(const HierStoragePtr& storage) {
  TSurfaceWidget::LoadData(storage);
  start_x_ = ReadIntText(storage, "startposx", start_x_);
  start_y_ = ReadIntText(storage, "startposy", start_y_);
  end_x_ = ReadIntText(storage, "endposx", end_x_);
  end_y_ = ReadIntText(storage, "endposy", end_y_);
  start_level_ = ReadIntText(storage, "start_trans_level", start_level_);
  end_level_ = ReadIntText(storage, "end_trans_level", end_level_);
  // Placed at once, after the base load, so the widget is at its start before the clock first
  // advances.
  SetAnchorLeft(start_x_);
  SetAnchorTop(start_y_);
  SetTransparentLevel(static_cast<std::uint8_t>(start_level_ & 0xFF));
}

void TMoveWidget::SaveData(const HierStoragePtr& storage) { TSurfaceWidget::SaveData(storage); }

// [SECTION] Circular motion

void TCircularMotionWidget::LoadData(const HierStoragePtr& storage) {
  TMoveWidget::LoadData(storage);
  center_x_ = ReadIntText(storage, "centerx", center_x_);
  center_y_ = ReadIntText(storage, "centery", center_y_);
}

void TCircularMotionWidget::UpdatePosition(int t, int duration) {
  const double sx = start_x_ - static_cast<double>(center_x_);
  const double sy = start_y_ - static_cast<double>(center_y_);
  const double ex = end_x_ - static_cast<double>(center_x_);
  const double ey = end_y_ - static_cast<double>(center_y_);
  double a0 = std::atan2(sy, sx);
  double a1 = std::atan2(ey, ex);
  const double r0 = std::hypot(sx, sy);
  const double r1 = std::hypot(ex, ey);
  // atan2 jumps from 180 to -180 degrees on the left of the centre. A full turn added to one angle
  // bridges that: from 170 to -170 becomes 170 to 190, a turn of 20 degrees instead of 340.
  if ((a0 > 0 && a1 < 0) || (a0 < 0 && a1 > 0)) {
    if (a0 > std::numbers::pi / 2) a1 += 2 * std::numbers::pi;
    if (a0 < -std::numbers::pi / 2) a0 += 2 * std::numbers::pi;
  }
  const double f = static_cast<double>(t) / duration;
  const double angle = a0 + (a1 - a0) * f;
  // The radius changes along with the angle, so points at different distances from the centre are
  // joined by a spiral that still meets both.
  const double radius = r0 + (r1 - r0) * f;
  SetAnchorLeft(std::cos(angle) * radius + center_x_);
  SetAnchorTop(std::sin(angle) * radius + center_y_);
}

}  // namespace qm
