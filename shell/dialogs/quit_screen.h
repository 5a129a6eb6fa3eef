#pragma once

// The question whether to leave the game.

#include <string>

#include "shell/screens/game_screen.h"

namespace qm {

// "GameScreenQuit". "button_exit" ends the program through the engine's normal shutdown,
// "button_cancel" closes with no result. Any screen opened above it ends the program when it
// closes, whatever it answers.
class TGameScreenQuit : public TGameScreen {
 public:
  void OnChildScreenClosed(const std::string& screen_name, const ParamCollectionPtr& result) override;
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
};

}  // namespace qm
