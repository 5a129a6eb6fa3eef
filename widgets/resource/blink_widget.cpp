/*
 * Drives an image's transparency level from the widget clock. AdvanceTime passes the elapsed time
 * to the image widget, then moves through start delay, blink and cycle delay, taking the level
 * from LevelAt during a blink and from Finish at the end. A counted loop ends by marking the
 * widget dead, while an unlooped blink only comes to rest. The clock is written back after each
 * run, so the phases share it.
 */
#include "widgets/resource/blink_widget.h"

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"
#include "widgets/resource/phase_clock.h"

namespace qm {
namespace {

// Keeps the low 8 bits, so values outside 0-255 wrap rather than clamp: 256 becomes 0.
std::uint8_t Level(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

void TBlinkWidget::Initialize() {
  TImageWidget::Initialize();
  running_ = true;
  phase_ = kStartDelay;
}

// Two straight ramps that meet at the peak. From 0 to 255 in 500 ms and back in 500, t = 250 gives
// 127 and t = 750 gives 255 - 127 = 128, as the division truncates toward zero.
int TBlinkWidget::LevelAt(int t) const {
  if (t < first_period_) {
    // Reached only with a negative t; keeps a zero or negative period out of the division.
    if (first_period_ <= 0) return start_level_;
    return static_cast<int>(start_level_ + std::int64_t{peak_level_ - start_level_} * t / first_period_);
  }
  if (second_period_ <= 0) return peak_level_;
  return static_cast<int>(peak_level_ + std::int64_t{end_level_ - peak_level_} * (std::int64_t{t} - first_period_) /
                                            second_period_);
}

void TBlinkWidget::Finish() {
  running_ = false;
  phase_ = kFinished;
  SetTransparentLevel(Level(stop_on_first_ ? start_level_ : end_level_));
}

void TBlinkWidget::AdvanceTime(int elapsed_ms) {
  TImageWidget::AdvanceTime(elapsed_ms);
  if (!running_) return;
  int t = GetCurrentTime();
  // Added in 64 bits, so two long periods cannot overflow.
  const std::int64_t period = std::int64_t{first_period_} + second_period_;
  for (int pass = 0; pass < kMaxPhasePasses; ++pass) {
    bool again = false;
    switch (phase_) {
      case kStartDelay:
      case kCycleDelay: {
        SetTransparentLevel(Level(start_level_));
        const int delay = phase_ == kStartDelay ? start_delay_ : cycle_delay_;
        if (t >= delay) {
          phase_ = kBlinking;
          again = CarryPastDelay(t, delay);
        }
        break;
      }
      case kBlinking:
        if (period <= 0 || t >= period) {
          // Without a positive period there is no blink to repeat.
          if (!loop_ || period <= 0) {
            Finish();
            // Leaves the switch, so the level set by Finish is not overwritten below.
            break;
          }
          phase_ = kCycleDelay;
          t = WrapPhaseTime(t, period);
          // A count of 0 fails the first test and loops for ever. With 3, the first two blink ends
          // leave 2 and 1, and the third reaches 0 and finishes.
          if (loops_left_ > 0 && --loops_left_ == 0) {
            Finish();
            SetDead(true);
            break;
          }
        }
        SetTransparentLevel(Level(LevelAt(t)));
        break;
      case kFinished:
        break;
    }
    if (!again) break;
  }
  SetCurrentTime(t);
}

// Gives reading and writing one shared name table. "loops_count" is not in it, so that name goes
// on to the image widget.
int* TBlinkWidget::IntField(std::string_view name) {
  if (name == "firstperiod") return &first_period_;
  if (name == "secondperiod") return &second_period_;
  if (name == "start_transparentlevel") return &start_level_;
  if (name == "peak_transparentlevel") return &peak_level_;
  if (name == "end_transparentlevel") return &end_level_;
  if (name == "startdelaytime") return &start_delay_;
  if (name == "cycledelaytime") return &cycle_delay_;
  return nullptr;
}

void TBlinkWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (const int* field = IntField(name)) value = Variant(*field);
  else if (name == "loop") value = Variant(loop_);
  else if (name == "stoponfirst") value = Variant(stop_on_first_);
  else TImageWidget::DoGetProperty(name, value);
}

void TBlinkWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (int* field = IntField(name)) {
    // Stored as given, without a range check, and used from the next AdvanceTime.
    if (const auto v = PropertyInt(value)) *field = *v;
  } else if (name == "loop") {
    const auto v = PropertyBool(value);
    if (!v) return;
    loop_ = *v;
    if (loop_ && phase_ == kFinished) {
      phase_ = kStartDelay;
      running_ = true;
    }
  } else if (name == "stoponfirst") {
    if (const auto v = PropertyBool(value)) stop_on_first_ = *v;
  } else {
    TImageWidget::DoSetProperty(name, value);
  }
}

void TBlinkWidget::LoadData(const HierStoragePtr& storage) {
  TImageWidget::LoadData(storage);
  loop_ = ReadStorageBool(storage, "loop", false);
  loops_count_ = ReadStorageInt(storage, "loops_count", 0);
  // The countdown is filled here only; Initialize leaves it alone.
  loops_left_ = loops_count_;
  first_period_ = ReadStorageInt(storage, "firstperiod", 1);
  // Needs the first period already read: a lone "firstperiod" of 300 makes both ramps 300 ms. The
  // end level depends on the start level in the same way.
  second_period_ = ReadStorageInt(storage, "secondperiod", first_period_);
  start_level_ = ReadStorageInt(storage, "start_transparentlevel", 0);
  peak_level_ = ReadStorageInt(storage, "peak_transparentlevel", 0);
  end_level_ = ReadStorageInt(storage, "end_transparentlevel", start_level_);
  start_delay_ = ReadStorageInt(storage, "startdelaytime", 0);
  cycle_delay_ = ReadStorageInt(storage, "cycledelaytime", 0);
  stop_on_first_ = ReadStorageBool(storage, "stoponfirst", false);
}

void TBlinkWidget::SaveData(const HierStoragePtr& storage) {
  TImageWidget::SaveData(storage);
  WriteStorageBool(storage, "loop", loop_);
  // Saves the configured count, not the blinks left, so a save in mid-run loses none.
  WriteStorageInt(storage, "loops_count", loops_count_, loops_count_ != 0);
  WriteStorageInt(storage, "firstperiod", first_period_);
  WriteStorageInt(storage, "secondperiod", second_period_);
  WriteStorageInt(storage, "start_transparentlevel", start_level_);
  WriteStorageInt(storage, "peak_transparentlevel", peak_level_);
  WriteStorageInt(storage, "end_transparentlevel", end_level_);
  WriteStorageInt(storage, "startdelaytime", start_delay_);
  WriteStorageInt(storage, "cycledelaytime", cycle_delay_);
  WriteStorageBool(storage, "stoponfirst", stop_on_first_);
}

}  // namespace qm
