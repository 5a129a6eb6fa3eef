#pragma once

// The digit timer: minutes and seconds in child widgets, counting up or down in real time,
// jumping smoothly to a new value, and warning in the last minute of a countdown.

#include <cstdint>
#include <string>

#include "widgets/controls/control_widget.h"
#include "widgets/controls/value_counter.h"

namespace qm {

// "DigitTimerControl". Storage keys, after the control base's:
//   "countdown"  yes/no  no  count down to 0 instead of up (loaded, not saved)
// Children "min" (shows "M:SS"), "sec" (two digits) and "delimiter": zoomable text widgets
// (give a zoom widget an alias to its text, "\text=t/text"). Sound "sound_timer_effect".
// Properties:
//   "current_value"  read   the time shown, ms
//   "time_in_sec"    read   the time shown in whole seconds (truncated)
//   "time_string"    read   "M : SS "
//   "value"          read/write  a write jumps to it within a second, always moving
//                               towards it
//   "currenttime"    write  the clock and the time shown, at once; the digits unzoomed
//   "play_effect"    write  restarts the digits and plays the warning sound
// Values that are no integers are ignored. A countdown warns (writes "play_effect") every
// 30 s below a minute, every 10 s below 30 s and every 2 s below 10 s, and not at 0.
class TDigitTimerControl : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;

  void SetValue(int ms);
  int GetShownTime() const { return jump_.Current(); }
  void UpdateDisplay();

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void AdvanceTime(int elapsed_ms) override;

 private:
  void AnimateValue(int elapsed_ms);
  void PlayEffect();

  bool countdown_ = false;
  TValueCounter jump_;  // the shown time and the jump's target
  bool animating_ = false;
  std::int32_t hold_off_ = 0;
  std::string time_string_;
  WidgetPtr min_;
  WidgetPtr sec_;
  WidgetPtr delimiter_;
};

}  // namespace qm
