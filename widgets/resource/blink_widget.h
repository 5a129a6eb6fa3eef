#pragma once

// An image whose opacity rises from a start level to a peak and falls to an end level.

#include <cstdint>

#include "widgets/resource/image_widget.h"

namespace qm {

// "blink_widget". Storage keys, after the image widget's:
//   "loop"                    yes/no   no      blinks again after the cycle delay
//   "loops_count"             integer  0       with "loop": blinks this often, then dies;
//                                              0 for ever (saved when not 0)
//   "firstperiod"             ms       1       start level to peak
//   "secondperiod"            ms       = first peak to end level
//   "start_transparentlevel"  0-255    0
//   "peak_transparentlevel"   0-255    0
//   "end_transparentlevel"    0-255    = start
//   "startdelaytime"          ms       0       the start level is held this long first
//   "cycledelaytime"          ms       0       and this long between looped blinks
//   "stoponfirst"             yes/no   no      a finished blink rests on the start level
// Both periods 0 make no blink: the widget rests on its final level at once.
// The keys are properties too; "loop" true revives a finished blink.
class TBlinkWidget : public TImageWidget {
 public:
  enum TPhase : std::uint8_t { kStartDelay = 0, kBlinking = 1, kCycleDelay = 2, kFinished = 3 };

  void Initialize() override;
  TPhase GetPhase() const { return phase_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void Finish();
  // The level T ms into a blink.
  int LevelAt(int t) const;
  // The integer key or property behind Name; nil for other names.
  int* IntField(std::string_view name);

  bool loop_ = false;
  int loops_count_ = 0;
  int first_period_ = 1;
  int second_period_ = 1;
  int start_level_ = 0;
  int peak_level_ = 0;
  int end_level_ = 0;
  int start_delay_ = 0;
  int cycle_delay_ = 0;
  bool stop_on_first_ = false;
  bool running_ = true;
  TPhase phase_ = kStartDelay;
  int loops_left_ = 0;
};

}  // namespace qm
