/*
 * Plays a sprite sheet by turning the widget clock into a sheet cell. On each AdvanceTime the
 * elapsed time goes to the base class first; then RunPhases reads the clock, steps through start
 * delay, play and cycle delay, and writes the clock back. For the picture it calls ShowPlayTime or
 * ShowFinalFrame, which the two subclasses answer by even division or from a list of durations,
 * both ending in SetSheetFrame. Draw turns the stored cell into a source rectangle for the image
 * widget.
 */
#include "widgets/resource/animation_widget.h"

#include <algorithm>

#include "engine/objects/storage_values.h"
#include "widgets/core/widget_values.h"
#include "widgets/resource/phase_clock.h"

namespace qm {

// [SECTION] Base animation

void TBaseAnimationWidget::Initialize() {
  TImageWidget::Initialize();
  running_ = true;
  phase_ = kStartDelay;
}

void TBaseAnimationWidget::Restart() {
  // The phase is reset before the base restart, so code run from there already sees the start
  // delay.
  phase_ = kStartDelay;
  running_ = true;
  TImageWidget::Restart();
}

void TBaseAnimationWidget::SetSheetFrame(int frame) {
  // RunPhases asks for a frame on each tick; stopping here keeps an unchanged picture from being
  // marked changed.
  if (frame == sheet_frame_) return;
  sheet_frame_ = frame;
  SetChanged(true);
}

// Works on a local copy of the clock and usually makes one pass. A second pass follows only when a
// delay has just ended and CarryPastDelay asks for it, so that the play can begin in the same
// tick. The playing phase never asks for another.
void TBaseAnimationWidget::RunPhases(int period) {
  if (!running_) return;
  int t = GetCurrentTime();
  for (int pass = 0; pass < kMaxPhasePasses; ++pass) {
    bool again = false;
    switch (phase_) {
      case kStartDelay:
      case kCycleDelay: {
        ShowPlayTime(0);
        const int delay = phase_ == kStartDelay ? start_delay_ : cycle_delay_;
        // With a delay of 200, a clock of 199 keeps waiting and 200 starts the play.
        if (t >= delay) {
          phase_ = kPlaying;
          again = CarryPastDelay(t, delay);
        }
        break;
      }
      case kPlaying:
        // The period is tested for being positive before looping too, so WrapPhaseTime never gets
        // a zero or negative one.
        if (period <= 0 || t >= period) {
          if (loop_ && period > 0) {
            phase_ = kCycleDelay;
            t = WrapPhaseTime(t, period);
            // Shows the wrapped time at once; the cycle delay is first compared with the clock on
            // the next tick.
            ShowPlayTime(t);
          } else {
            running_ = false;
            phase_ = kFinished;
            ShowFinalFrame();
          }
        } else {
          ShowPlayTime(t);
        }
        break;
      case kFinished:
        break;
    }
    if (!again) break;
  }
  SetCurrentTime(t);
}

void TBaseAnimationWidget::Draw(const SurfacePtr& surface, int x, int y) {
  const int width = GetWidth();
  // Whole frames only: a sheet 340 wide with frames 100 wide has 3 columns, so cell 5 lies in
  // column 2 of row 1. A width of 0, or one larger than the sheet, gives 0 columns and nothing is
  // drawn.
  const int columns = width > 0 ? resource_width_ / width : 0;
  if (columns <= 0) return;
  // Computed in 64 bits and saturated afterwards, so large stored sizes cannot overflow int.
  const std::int64_t left = GetResourceLeft() + std::int64_t{width} * (sheet_frame_ % columns);
  const std::int64_t top = GetResourceTop() + std::int64_t{GetHeight()} * (sheet_frame_ / columns);
  SetSourceRect({SaturateToInt(left), SaturateToInt(top), SaturateToInt(left + width), SaturateToInt(top + GetHeight())});
  TImageWidget::Draw(surface, x, y);
}

SurfacePtr TBaseAnimationWidget::GetFrameImage(int index) {
  const int shown = sheet_frame_;
  // Assigned directly, not through SetSheetFrame, so borrowing the cell for GetImage does not mark
  // the widget changed. The index is a raw sheet cell, not mirrored by "reverse".
  sheet_frame_ = index;
  SurfacePtr image = GetImage();
  sheet_frame_ = shown;
  return image;
}

void TBaseAnimationWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "loop") value = Variant(loop_);
  else if (name == "reverse") value = Variant(reverse_);
  else if (name == "stoponfirst") value = Variant(stop_on_first_);
  else TImageWidget::DoGetProperty(name, value);
}

void TBaseAnimationWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "loop") {
    const auto v = PropertyBool(value);
    if (!v) return;
    loop_ = *v;
    // Only a finished animation goes back to the start delay; one still running just picks up the
    // flag when its play ends.
    if (loop_ && phase_ == kFinished) {
      phase_ = kStartDelay;
      running_ = true;
    }
  } else if (name == "reverse") {
    if (const auto v = PropertyBool(value)) reverse_ = *v;
  } else if (name == "stoponfirst") {
    if (const auto v = PropertyBool(value)) stop_on_first_ = *v;
  } else {
    TImageWidget::DoSetProperty(name, value);
  }
}

void TBaseAnimationWidget::LoadData(const HierStoragePtr& storage) {
  TImageWidget::LoadData(storage);
  frames_count_ = ReadStorageInt(storage, "framescount", 0);
  resource_width_ = ReadStorageInt(storage, "resourcewidth", 0);
  resource_height_ = ReadStorageInt(storage, "resourceheight", 0);
  start_delay_ = ReadStorageInt(storage, "startdelaytime", 0);
  cycle_delay_ = ReadStorageInt(storage, "cycledelaytime", 0);
  loop_ = ReadStorageBool(storage, "loop", false);
  reverse_ = ReadStorageBool(storage, "reverse", false);
  stop_on_first_ = ReadStorageBool(storage, "stoponfirst", false);
}

void TBaseAnimationWidget::SaveData(const HierStoragePtr& storage) {
  TImageWidget::SaveData(storage);
  WriteStorageInt(storage, "framescount", frames_count_);
  WriteStorageInt(storage, "resourcewidth", resource_width_);
  WriteStorageInt(storage, "resourceheight", resource_height_);
  WriteStorageInt(storage, "startdelaytime", start_delay_);
  WriteStorageInt(storage, "cycledelaytime", cycle_delay_);
  WriteStorageBool(storage, "loop", loop_);
  WriteStorageBool(storage, "reverse", reverse_);
  WriteStorageBool(storage, "stoponfirst", stop_on_first_);
}

// [SECTION] Evenly timed animation

void TAnimationWidget::AdvanceTime(int elapsed_ms) {
  TBaseAnimationWidget::AdvanceTime(elapsed_ms);
  RunPhases(animation_time_);
}

void TAnimationWidget::ShowFrame(int i) {
  // With 8 frames, play frame 2 becomes sheet frame 5 in reverse.
  SetSheetFrame(IsReverse() ? SaturateToInt(std::int64_t{GetFramesCount()} - 1 - i) : i);
}

void TAnimationWidget::ShowPlayTime(int t) {
  // Guards the division below; without a positive time the current frame stays.
  if (animation_time_ <= 0) return;
  // 10 frames over 1000 ms at t = 250 give 2500 / 1000 = 2, so each frame lasts 100 ms. The 64-bit
  // product cannot overflow.
  ShowFrame(SaturateToInt(std::int64_t{GetFramesCount()} * t / animation_time_));
}

void TAnimationWidget::ShowFinalFrame() { ShowFrame(IsStopOnFirst() ? 0 : SaturateToInt(std::int64_t{GetFramesCount()} - 1)); }

void TAnimationWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "animationtime") value = Variant(animation_time_);
  else if (name == "currentframe") value = Variant(GetSheetFrame());
  else if (name == "framescount") value = Variant(GetFramesCount());
  else TBaseAnimationWidget::DoGetProperty(name, value);
}

void TAnimationWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "animationtime") {
    if (const auto v = PropertyInt(value)) animation_time_ = *v;
  } else if (name == "currentframe") {
    // The clock is not moved, so a running play replaces this frame on its next tick.
    if (const auto v = PropertyInt(value)) ShowFrame(*v);
  } else if (name == "framescount") {
    // Read only.
  } else {
    TBaseAnimationWidget::DoSetProperty(name, value);
  }
}

void TAnimationWidget::LoadData(const HierStoragePtr& storage) {
  TBaseAnimationWidget::LoadData(storage);
  animation_time_ = ReadStorageInt(storage, "animationtime", 0);
}

void TAnimationWidget::SaveData(const HierStoragePtr& storage) {
  TBaseAnimationWidget::SaveData(storage);
  WriteStorageInt(storage, "animationtime", animation_time_);
}

// [SECTION] Sequence animation

void TSequenceAnimationWidget::Initialize() {
  TBaseAnimationWidget::Initialize();
  // No entry counts as shown, so ShowEntry cannot skip the first one as unchanged.
  current_index_ = -1;
}

// Durations 100, 200 and 50 make a total of 350: t = 100 still gives entry 0, 101 gives entry 1,
// and in reverse t = 0 gives entry 2. An entry of duration 0 in the middle is never reached by the
// scan.
int TSequenceAnimationWidget::EntryAt(int t) const {
  const int count = static_cast<int>(frames_.size());
  if (count == 0) return -1;
  const bool reverse = IsReverse();
  if (t == 0) return reverse ? count - 1 : 0;
  // The last moment is forced to the last entry, even one of duration 0. An all-zero list has its
  // last moment at -1, which matches here as well.
  if (std::int64_t{t} == std::int64_t{total_} - 1) return reverse ? 0 : count - 1;
  std::int64_t start = 0;
  for (int n = 0; n < count; ++n) {
    const int k = reverse ? count - 1 - n : n;
    const std::int64_t end = start + frames_[static_cast<std::size_t>(k)].duration;
    if (start <= t && t <= end) return k;
    start = end;
  }
  return -1;
}

void TSequenceAnimationWidget::ShowFinalFrame() {
  ShowEntry(EntryAt(IsStopOnFirst() ? 0 : SaturateToInt(std::int64_t{total_} - 1)));
}

void TSequenceAnimationWidget::ShowEntry(int index) {
  // Also absorbs the -1 from EntryAt, leaving the current picture in place.
  if (index == current_index_ || index < 0 || index >= static_cast<int>(frames_.size())) return;
  current_index_ = index;
  SetSheetFrame(frames_[static_cast<std::size_t>(index)].subimage_index);
  // Marks the change even when both entries use the same sheet cell, where SetSheetFrame would
  // stay silent.
  SetChanged(true);
}

void TSequenceAnimationWidget::AdvanceTime(int elapsed_ms) {
  TBaseAnimationWidget::AdvanceTime(elapsed_ms);
  RunPhases(total_);
}

void TSequenceAnimationWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "default_duration") value = Variant(default_duration_);
  else if (name == "animationtime") value = Variant(total_);
  else if (name == "currentframe") value = Variant(current_index_);
  else TBaseAnimationWidget::DoGetProperty(name, value);
}

void TSequenceAnimationWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "default_duration") {
    // Loaded entries keep their durations; the new value only decides which of them SaveData
    // writes out.
    if (const auto v = PropertyInt(value)) default_duration_ = *v;
  } else if (name == "currentframe") {
    if (const auto v = PropertyInt(value)) ShowEntry(*v);
  } else if (name == "animationtime") {
    // Read only: the sum of the durations.
  } else {
    TBaseAnimationWidget::DoSetProperty(name, value);
  }
}

void TSequenceAnimationWidget::LoadData(const HierStoragePtr& storage) {
  TBaseAnimationWidget::LoadData(storage);
  // Must be read before the frames, which fall back on it.
  default_duration_ = ReadStorageInt(storage, "default_duration", 0);
  frames_.clear();
  std::int64_t total = 0;
  const int count = storage->GetChildCount("frame");
  frames_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const HierStoragePtr frame = storage->GetChild("frame", i);
    TFrame entry;
    entry.subimage_index = ReadStorageInt(frame, "subimage_index", 0);
    entry.duration = ReadStorageInt(frame, "duration", default_duration_);
    total += entry.duration;
    frames_.push_back(entry);
  }
  total_ = SaturateToInt(total);
  current_index_ = -1;
}

void TSequenceAnimationWidget::SaveData(const HierStoragePtr& storage) {
  TBaseAnimationWidget::SaveData(storage);
  WriteStorageInt(storage, "default_duration", default_duration_);
  for (const TFrame& entry : frames_) {
    const HierStoragePtr frame = storage->AddChild("frame");
    WriteStorageInt(frame, "subimage_index", entry.subimage_index);
    WriteStorageInt(frame, "duration", entry.duration, entry.duration != default_duration_);
  }
}

}  // namespace qm
