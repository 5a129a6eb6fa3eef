#pragma once

// Questions with buttons: the screen that opens one fills its texts by widget name and reads
// back the name of the button pressed; the player-deletion question names the player; the
// retry question after a failed score submission.

#include "shell/screens/game_screen.h"

namespace qm {

// "GameScreenQueryDialog". Each show parameter sets "text_utf8" of the widget named like it
// (a name that finds no widget is skipped). Any click closes with {"Button" = the clicked
// control's name}.
class TGameScreenQueryDialog : public TGameScreen {
 public:
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;

 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;
};

// "GameScreenQueryDeleteProfile": a question whose "label_user_profile_name" shows the show
// parameter "user_name" (empty without it).
class TGameScreenQueryDeleteProfile : public TGameScreenQueryDialog {
 protected:
  void OnBeforeShow(const ParamCollectionPtr& params) override;
};

// "GameScreenSubmitError": "button_ok" closes with {"ResubmitScore" = "yes"},
// "button_cancel" with no result.
class TGameScreenSubmitError : public TGameScreen {
 public:
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
};

}  // namespace qm
