#pragma once

// An invisible widget that plays one of its own sounds after a start delay, and again after
// each cycle delay while looping.

#include <cstdint>
#include <string>

#include "widgets/core/abstract_widget.h"

namespace qm {

// "sound_widget". Storage keys, after the abstract widget's (all always saved):
//   "resourcename"    text    ""  the name of one of the widget's own "sounds"
//   "loop"            yes/no  no  plays again when the sound has ended
//   "startdelaytime"  ms      0
//   "cycledelaytime"  ms      0   from the end of one play to the start of the next
// A sound that does not start (missing, or sound off) is tried again every 200 ms.
// Properties "startdelaytime" and "cycledelaytime". Pause stops the channel for good;
// Restart starts over.
class TSoundWidget : public TAbstractWidget {
 public:
  enum TPhase : std::uint8_t { kStartDelay = 0, kPlaying = 1, kCycleDelay = 2, kFinished = 3 };
  static constexpr int kRetryMs = 200;

  void Initialize() override;
  void Restart() override;
  void Pause() override;
  TPhase GetPhase() const { return phase_; }
  platform::SoundHandle GetChannel() const { return channel_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  // Plays the sound; on failure back to the start delay with a retry due in 200 ms.
  void StartSound(int& t);
  IEngine* Engine() const;

  std::string resource_name_;
  bool loop_ = false;
  int start_delay_ = 0;
  int cycle_delay_ = 0;
  bool running_ = true;
  TPhase phase_ = kStartDelay;
  platform::SoundHandle channel_ = 0;
};

}  // namespace qm
