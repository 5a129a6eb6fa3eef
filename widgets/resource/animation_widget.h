#pragma once

// Sprite-sheet animations: evenly timed frames, or a list of sheet cells with their own
// durations. Both run a start delay, the play, and between looped plays a cycle delay, on
// the widget clock (which they wind back at each phase change).

#include <cstdint>
#include <vector>

#include "widgets/resource/image_widget.h"
#include "widgets/sequence_animation_widget.h"

namespace qm {

// Storage keys, after the image widget's (all always saved); "resourceleft" and
// "resourcetop" are the sheet's origin, the widget's size one frame's:
//   "framescount"     integer  0   frames on the sheet, row by row
//   "resourcewidth"   integer  0   the sheet's width; columns = resourcewidth div width
//   "resourceheight"  integer  0   stored only
//   "startdelaytime"  ms       0   frame 0 is shown this long first
//   "cycledelaytime"  ms       0   frame 0 is shown this long between looped plays
//   "loop"            yes/no   no  plays again after the cycle delay
//   "reverse"         yes/no   no  plays the frames last to first
//   "stoponfirst"     yes/no   no  a finished play rests on the first frame, not the last
// Properties "loop" (true also revives a finished animation), "reverse", "stoponfirst".
class TBaseAnimationWidget : public TImageWidget, public virtual ISequenceAnimationWidget {
 public:
  enum TPhase : std::uint8_t { kStartDelay = 0, kPlaying = 1, kCycleDelay = 2, kFinished = 3 };

  void Initialize() override;
  void Restart() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;

  // ISequenceAnimationWidget
  int GetFramesCount() override { return frames_count_; }
  SurfacePtr GetFrameImage(int index) override;

  TPhase GetPhase() const { return phase_; }
  bool IsRunning() const { return running_; }
  int GetSheetFrame() const { return sheet_frame_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  // The phases for a play of Period ms. A period of 0 or less cannot loop: the play ends at
  // once on its final frame, as an unlooped one does.
  void RunPhases(int period);
  // Shows the frame for time T of the play.
  virtual void ShowPlayTime(int t) = 0;
  // Shows the frame a finished play rests on.
  virtual void ShowFinalFrame() = 0;
  // A change marks the widget changed.
  void SetSheetFrame(int frame);

  bool IsReverse() const { return reverse_; }
  bool IsStopOnFirst() const { return stop_on_first_; }

 private:
  int frames_count_ = 0;
  int resource_width_ = 0;
  int resource_height_ = 0;
  int start_delay_ = 0;
  int cycle_delay_ = 0;
  bool loop_ = false;
  bool reverse_ = false;
  bool stop_on_first_ = false;
  bool running_ = true;
  TPhase phase_ = kStartDelay;
  int sheet_frame_ = 0;
};

// "animation_widget": "framescount" frames evenly over "animationtime" ms (always saved).
// Properties "animationtime", "currentframe" (the sheet frame; writing shows a play frame,
// mirrored with "reverse"), "framescount" (read only).
class TAnimationWidget : public TBaseAnimationWidget {
 public:
  int GetAnimationTime() const { return animation_time_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void ShowPlayTime(int t) override;
  void ShowFinalFrame() override;

 private:
  // Play frame I, mirrored with "reverse".
  void ShowFrame(int i);
  int animation_time_ = 0;
};

// "sequence_animation_widget": "default_duration" (ms, 0, always saved) and child elements
//   <frame subimage_index="sheet frame" duration="ms"/>
// ("duration" defaults to and is saved only when it differs from "default_duration").
// A boundary time belongs to the earlier entry. Properties "default_duration",
// "animationtime" (the total, read only), "currentframe" (the list index; writing shows it).
class TSequenceAnimationWidget : public TBaseAnimationWidget {
 public:
  struct TFrame {
    int subimage_index = 0;
    int duration = 0;
  };

  void Initialize() override;
  int GetTotalDuration() const { return total_; }
  int GetCurrentIndex() const { return current_index_; }
  // The list entry shown at time T of the play; -1 when none is.
  int EntryAt(int t) const;

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void ShowPlayTime(int t) override { ShowEntry(EntryAt(t)); }
  void ShowFinalFrame() override;

 private:
  void ShowEntry(int index);
  int default_duration_ = 0;
  std::vector<TFrame> frames_;
  int total_ = 0;
  int current_index_ = -1;
};

}  // namespace qm
