/*
 * Runs a clock in milliseconds and shows it as text in child widgets. AdvanceTime either moves a
 * jump towards the target of SetValue or lets the clock run up or down by the elapsed time, never
 * both in one tick. Both paths end in UpdateDisplay, which writes the digits and, in a countdown,
 * starts the warning effect through the "play_effect" property. The children are looked up in
 * SetOwner and dropped in Detach, and the code runs without them.
 */
#include "widgets/controls/digit_timer_control.h"

#include <algorithm>

#include "engine/objects/storage_values.h"
#include "widgets/controls/digit_timer_text.h"
#include "widgets/core/widget_values.h"

namespace qm {
namespace {

constexpr int kJumpDurationMs = 1000;
constexpr int kJumpMinimumRatePerSecond = 100;

}  // namespace

void TDigitTimerControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  countdown_ = ReadStorageBool(storage, "countdown", false);
  jump_.budget_ms = kJumpDurationMs;
  jump_.min_rate_per_second = kJumpMinimumRatePerSecond;
}

void TDigitTimerControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  // Set here as well as in LoadData, so a timer that got its owner without loading has the same
  // jump limits.
  jump_.budget_ms = kJumpDurationMs;
  jump_.min_rate_per_second = kJumpMinimumRatePerSecond;
  min_ = FindWidget("min");
  sec_ = FindWidget("sec");
  delimiter_ = FindWidget("delimiter");
  UpdateDisplay();
}

void TDigitTimerControl::Detach() {
  min_.reset();
  sec_.reset();
  delimiter_.reset();
  TControlWidget::Detach();
}

void TDigitTimerControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "current_value") {
    value = jump_.Current();
  } else if (name == "time_in_sec") {
    // Truncates where the display rounds: at 1600 ms this gives 1 while the digits show 0:02.
    value = jump_.Current() / 1000;
  } else if (name == "value") {
    value = jump_.Target();
  } else if (name == "time_string") {
    value = time_string_;
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void TDigitTimerControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "play_effect") {
    TControlWidget::DoSetProperty(name, value);
    PlayEffect();
    return;
  }
  if (name != "value" && name != "currenttime") {
    TControlWidget::DoSetProperty(name, value);
    return;
  }
  const auto ms = PropertyInt(value);
  if (!ms) return;
  if (name == "value") {
    SetValue(*ms);
    return;
  }
  // The base gets "currenttime" too, but never "value", which has returned by now.
  TControlWidget::DoSetProperty(name, value);
  jump_.SetCurrent(*ms);
  animating_ = false;
  // With no hold-off left, the UpdateDisplay below warns at once if a countdown is set inside its
  // last minute.
  hold_off_ = 0;
  for (const WidgetPtr& digit : {min_, sec_, delimiter_}) {
    if (!digit) continue;
    digit->SetProperty("zoom", 1);
    digit->Pause();
  }
  UpdateDisplay();
}

void TDigitTimerControl::SetValue(int ms) {
  jump_.SetTarget(ms);
  animating_ = true;
}

void TDigitTimerControl::AdvanceTime(int elapsed_ms) {
  TControlWidget::AdvanceTime(elapsed_ms);
  if (animating_) {
    AnimateValue(elapsed_ms);
    return;
  }
  // The sums are made in 64 bits and then saturated, so a long tick cannot overflow; a countdown
  // stops at 0.
  if (countdown_) {
    jump_.SetCurrent(std::max(SaturateToInt(std::int64_t{jump_.Current()} - elapsed_ms), 0));
    hold_off_ = SaturateToInt(std::int64_t{hold_off_} + elapsed_ms);
  } else {
    jump_.SetCurrent(SaturateToInt(std::int64_t{jump_.Current()} + elapsed_ms));
  }
  UpdateDisplay();
}

void TDigitTimerControl::AnimateValue(int elapsed_ms) {
  jump_.Advance(elapsed_ms);
  if (jump_.Complete()) animating_ = false;
  UpdateDisplay();
}

void TDigitTimerControl::UpdateDisplay() {
  const int shown = jump_.Current();
  // A negative time leaves the last texts standing.
  if (shown >= 0) {
    const TDigitTimerText text = FormatDigitTimer(shown);
    time_string_ = text.time_string;
    if (min_ && sec_) {
      min_->SetProperty("text", text.minutes_text);
      sec_->SetProperty("text", text.seconds);
    }
  }
  // The hold-off is negative after a warning and climbs to 0 with the elapsed time. A warning at
  // 45000 ms sets -30000, so the next comes at 15000, then at 5000, 3000 and 1000, if ticks land
  // exactly there.
  if (!countdown_ || shown <= 0 || hold_off_ < 0) return;
  const std::int32_t hold_off = DigitTimerWarningHoldOff(shown);
  if (hold_off == 0) return;
  SetProperty("play_effect", true);
  hold_off_ = hold_off;
}

void TDigitTimerControl::PlayEffect() {
  for (const WidgetPtr& digit : {sec_, min_, delimiter_}) {
    if (digit) digit->Restart();
  }
  PlaySound("sound_timer_effect", false, 0, 0);
}

}  // namespace qm
