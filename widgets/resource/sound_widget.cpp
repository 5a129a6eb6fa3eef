/*
 * Plays a sound after a start delay and, when looping, again after each cycle delay. AdvanceTime
 * drives the phases from the widget's clock: a delay that runs out calls StartSound, and the
 * playing phase polls the engine until the channel ends. Both running_ and phase_ must allow
 * progress, so Pause can halt the widget through the phase alone and Restart has to set both.
 */
#include "widgets/resource/sound_widget.h"

#include "engine/objects/storage_values.h"
#include "engine/runtime/engine_interfaces.h"
#include "widgets/core/widget_values.h"
#include "widgets/resource/phase_clock.h"

namespace qm {
void TSoundWidget::Initialize() {
  TAbstractWidget::Initialize();
  running_ = true;
  phase_ = kStartDelay;
}

IEngine* TSoundWidget::Engine() const { return HasOwner() ? OwnerRaw()->GetEngine() : nullptr; }

void TSoundWidget::StartSound(int& t) {
  channel_ = PlaySound(resource_name_, false, 0, 100);
  if (channel_ != 0) {
    phase_ = kPlaying;
    return;
  }
  // Channel 0 means nothing started. The clock is set just short of the start delay instead of to
  // zero: a delay of 1000 leaves it at 800.
  phase_ = kStartDelay;
  t = SaturateToInt(std::int64_t{start_delay_} - kRetryMs);
}

void TSoundWidget::AdvanceTime(int elapsed_ms) {
  TAbstractWidget::AdvanceTime(elapsed_ms);
  if (!running_) return;
  int t = GetCurrentTime();
  for (int pass = 0; pass < kMaxPhasePasses; ++pass) {
    bool again = false;
    switch (phase_) {
      case kStartDelay:
      case kCycleDelay: {
        // Picked before StartSound, which changes phase_.
        const int delay = phase_ == kStartDelay ? start_delay_ : cycle_delay_;
        if (t >= delay) {
          StartSound(t);
          // Runs after StartSound because that may rewrite t. With a delay of 1000 and a clock of
          // 1016, the sound starts, 16 is carried over, and another pass enters the playing phase.
          again = CarryPastDelay(t, delay);
        }
        break;
      }
      case kPlaying: {
        IEngine* engine = Engine();
        // A missing engine counts as the end of the sound, so the phase cannot hang on a channel
        // nobody can query.
        if (engine && engine->IsChannelPlaying(channel_)) break;
        channel_ = 0;
        if (loop_) {
          phase_ = kCycleDelay;
          // The cycle delay counts from the update that notices the end, and is first tested on
          // the next one.
          t = 0;
        } else {
          running_ = false;
          phase_ = kFinished;
        }
        break;
      }
      case kFinished:
        break;
    }
    if (!again) break;
  }
  SetCurrentTime(t);
}

void TSoundWidget::Pause() {
  TAbstractWidget::Pause();
  if (IEngine* engine = Engine(); engine && channel_ != 0) engine->StopChannel(channel_);
  channel_ = 0;
  // The finished phase does nothing in AdvanceTime, so the widget stays silent until Restart.
  phase_ = kFinished;
}

void TSoundWidget::Restart() {
  TAbstractWidget::Restart();
  running_ = true;
  phase_ = kStartDelay;
}

void TSoundWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "startdelaytime") value = Variant(start_delay_);
  else if (name == "cycledelaytime") value = Variant(cycle_delay_);
  else TAbstractWidget::DoGetProperty(name, value);
}

void TSoundWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "startdelaytime") {
    // AdvanceTime compares against the current value, so a new delay also applies to a wait
    // already under way.
    if (const auto v = PropertyInt(value)) start_delay_ = *v;
  } else if (name == "cycledelaytime") {
    if (const auto v = PropertyInt(value)) cycle_delay_ = *v;
  } else {
    TAbstractWidget::DoSetProperty(name, value);
  }
}

void TSoundWidget::LoadData(const HierStoragePtr& storage) {
  TAbstractWidget::LoadData(storage);
  resource_name_ = ReadStorageString(storage, "resourcename", "");
  loop_ = ReadStorageBool(storage, "loop", false);
  start_delay_ = ReadStorageInt(storage, "startdelaytime", 0);
  cycle_delay_ = ReadStorageInt(storage, "cycledelaytime", 0);
  // A widget loaded as paused gets running_ false, and AdvanceTime then leaves its phases alone.
  running_ = !IsPaused();
  phase_ = kStartDelay;
}

void TSoundWidget::SaveData(const HierStoragePtr& storage) {
  TAbstractWidget::SaveData(storage);
  WriteStorageString(storage, "resourcename", resource_name_);
  WriteStorageBool(storage, "loop", loop_);
  WriteStorageInt(storage, "startdelaytime", start_delay_);
  WriteStorageInt(storage, "cycledelaytime", cycle_delay_);
}

}  // namespace qm
