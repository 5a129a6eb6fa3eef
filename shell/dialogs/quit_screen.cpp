/*
 * Ends the program or returns to the game, depending on the button clicked.
 */
#include "shell/dialogs/quit_screen.h"

#include "shell/dialogs/dialog_support.h"
#include "widgets/control_events.h"

namespace qm {

void TGameScreenQuit::OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) {
  TGameScreen::OnChildScreenClosed(screen_name, result);
  // Neither the child's name nor its result is looked at: its closing alone ends the program.
  // Without an engine nothing happens.
  if (IEngine* engine = GetEngine()) engine->Close();
}

void TGameScreenQuit::OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) {
  TGameScreen::OnEvent(sender, code, params);
  if (code != evClick) return;
  if (IsControl(sender, "button_exit")) {
    if (IEngine* engine = GetEngine()) engine->Close();
  } else if (IsControl(sender, "button_cancel")) {
    CloseScreenWith(Owner(), *this, nullptr);
  }
}

}  // namespace qm
