#pragma once

// "QuillamoreCell": one cell of a nonogram board. An effect group whose look is made by three
// children, one per state, and an optional final animation; the board drives it only through
// properties.

#include <string>
#include <string_view>

#include "widgets/effects/effect_widget.h"

namespace qm {

inline constexpr std::string_view kCellClosed = "closed";
inline constexpr std::string_view kCellFull = "full";
inline constexpr std::string_view kCellEmpty = "empty";
// Shows none of the three looks: an empty cell that has gone from the finished picture.
inline constexpr std::string_view kCellInvisible = "invisible";

// Children, found by name: "closed" (takes "highlight"), "full", "empty", and optionally
// "final_animation" (has "animationtime"). No storage keys of its own.
// Properties, besides the effect group's:
//   "state"                     read/write  "closed", "full", "empty", or any other text (none
//                                           shown); writing the value it has changes nothing,
//                                           and a newly shown "full" look restarts
//   "state_to_set"              read/write  applied through "state" once the cell's clock
//                                           reaches 0; "" for none
//   "highlight"                 write       "yes" or other, passed to the "closed" look as a
//                                           Boolean while the cell is closed, else ignored
//   "play_final_animation"      write       the start time of "final_animation", shown and
//                                           restarted; the "full" look hides
//   "final_animation_duration"  read        the final animation's "animationtime"; 0 without it
// The cell starts "closed" when attached, leaving its children as the data show them.
class TQuillamoreCell : public TAppearanceEffectWdiget {
 public:
  void Initialize() override;
  void SetOwner(const WidgetOwnerPtr& owner) override;

  const std::string& GetState() const { return state_; }
  const std::string& GetStateToSet() const { return state_to_set_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;

 private:
  void SetState(const std::string& state);
  void ShowLooks();

  std::string state_{kCellClosed};
  std::string state_to_set_;
};

}  // namespace qm
