#pragma once

// "QuillamoreBarControl": the animated bar with a child "slider" kept centred on the bar's
// current value, counted in pixels along the bar.

#include "widgets/controls/animated_bar_control.h"

namespace qm {

class TQuillamoreBarControl : public TAnimatedBarControl {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;

 protected:
  void AdvanceTime(int elapsed_ms) override;

 private:
  void PlaceSlider();

  WidgetPtr slider_;
};

}  // namespace qm
