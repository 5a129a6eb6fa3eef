#pragma once

// Letter-by-letter text: the texts of the text-widget children appear one letter after
// another, each letter a widget of its own, then the texts show again and the end is
// reported.

#include <cstdint>

#include "widgets/controls/control_widget.h"

namespace qm {

// "control_text_vizualization". Storage keys, after the control base's (saved always):
//   "startdelaytime"   integer ms  0  time before the first letter
//   "letterdelaytime"  integer ms  0  time between two letters
// Child "letters_group" (a group) holds the letters while they show. Factories found up
// the owner chain: "vizualization_letter" makes one letter (a text widget) from "name" (the
// character's position, repeated across texts: name letters by their anchors),
// "anchor_left", "anchor_top", "width", "height" and "text"; "transparent_widget" makes
// the widget that fades it in ("name" = "appear_letter_<child>_<position>"; its "widget"
// gets the letter and its clock starts so that letters begin one after another).
// Properties: "InitVizualization" (write: start over from the current texts),
// "visualization_state" (0 idle, 1 letters appearing, 2 finished), "visualization_time"
// (the clock time after which the letters are complete). The end reports
// evTextVizualizationFinished; a click while appearing finishes at once, a click after
// the end reports evTextVizualizationClick. Notify NotifyFinishVizualization finishes.
class TControlTextVizualization : public TControlWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Notify(int code, const ParamCollectionPtr& params) override;

  void InitVizualization();
  void FinishVizualization();
  std::uint8_t GetState() const { return state_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void AdvanceTime(int elapsed_ms) override;
  bool MouseUp(const TPoint& point, std::uintptr_t keys, int button) override;

 private:
  void RemoveLetters();

  std::int32_t start_delay_ = 0;
  std::int32_t letter_delay_ = 0;
  std::uint8_t state_ = 0;
  std::int32_t end_time_ = 0;
  WidgetPtr letters_group_;
};

}  // namespace qm
