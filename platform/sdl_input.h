#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/messages.h"

namespace qm::platform {

// The virtual-key code of an SDL key; 0 for keys the game has no code for.
std::uint32_t VirtualKeyOf(SDL_Keycode key);

// Turns SDL's input and window events into the window messages of the engine's procedure, in
// the order the procedure expects them: key messages before the characters they type, Alt with
// a key as system keys and characters, the second press of a double click as a double click.
class TSdlInputTranslator {
 public:
  struct TContext {
    std::function<TPoint(int window_x, int window_y)> to_client;
    TPoint cursor_on_screen;
  };

  void Translate(const SDL_Event& event, SDL_Keymod modifiers, const TContext& context,
                 std::vector<TMessage>& out);

 private:
  void TranslateKey(const SDL_KeyboardEvent& key, SDL_Keymod modifiers, std::vector<TMessage>& out);
  std::uintptr_t MouseFlags(SDL_Keymod modifiers) const;

  std::uint32_t buttons_ = 0;  // SDL button mask of the buttons held
};

}  // namespace qm::platform
