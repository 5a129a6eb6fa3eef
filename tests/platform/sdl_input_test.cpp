/*
 * Feeds hand-built SDL events to TSdlInputTranslator and compares the Windows-style messages that
 * come out. Small builders make the events, and the fixture's Run supplies the modifiers, the
 * mapping to client coordinates and a fixed cursor position. One event may give no message, one or
 * several. The translator remembers held mouse buttons from one call to the next, so the order of
 * the events within a test matters.
 */
#include "platform/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace qm::platform {
namespace {

// Modifiers of a key travel inside the event itself, whereas text and mouse events get theirs
// through the second argument of Run.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the field holds; the zeroed event supplies the terminator,
  // and longer text is cut.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// "clicks" is SDL's count of presses in a row: 2 marks the second press of a double click.
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint8 clicks = 1) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.clicks = clicks;
  return e;
}

// "state" is a mask of the buttons held during the move, not a single button number.
SDL_Event Motion(int x, int y, Uint32 state) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInputTranslation : public ::testing::Test {
 protected:
  std::vector<TMessage> Run(const SDL_Event& event, SDL_Keymod mods = KMOD_NONE) {
    TSdlInputTranslator::TContext context;
    // Client coordinates are window coordinates shifted, so that a missed mapping shows.
    context.to_client = [](int x, int y) { return TPoint{x - 10, y - 20}; };
    context.cursor_on_screen = {300, 400};
    std::vector<TMessage> out;
    translator_.Translate(event, mods, context, out);
    return out;
  }
  // Lives for one test, so buttons left pressed in one test do not reach another.
  TSdlInputTranslator translator_;
};

using Messages = std::vector<TMessage>;

TEST_F(SdlInputTranslation, KeysBecomeVirtualKeyMessagesAndTheCharactersTheyType) {
  struct Case {
    const char* name;
    SDL_Event event;
    Messages expected;
  };
  // The last value is a repeat count of 1 with flags added. A plain letter gives no WM_CHAR here
  // because its character arrives in a separate text event; Enter, Backspace and Escape have no
  // such event, so the key press itself must type 13, 8 or 27. With Alt held the character also
  // comes from the key, and Shift decides its case.
  const Case cases[] = {
      {"letter", Key(SDL_KEYDOWN, SDLK_a), {{WM_KEYDOWN, 'A', 1}}},
      {"repeat", Key(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1), {{WM_KEYDOWN, 'A', 1 | KF_WAS_DOWN}}},
      {"release", Key(SDL_KEYUP, SDLK_LEFT), {{WM_KEYUP, VK_LEFT, 1 | KF_WAS_DOWN | KF_RELEASED}}},
      {"enter types 13", Key(SDL_KEYDOWN, SDLK_RETURN), {{WM_KEYDOWN, VK_RETURN, 1}, {WM_CHAR, 13, 1}}},
      {"backspace types 8", Key(SDL_KEYDOWN, SDLK_BACKSPACE), {{WM_KEYDOWN, VK_BACK, 1}, {WM_CHAR, 8, 1}}},
      {"escape types 27", Key(SDL_KEYDOWN, SDLK_ESCAPE), {{WM_KEYDOWN, VK_ESCAPE, 1}, {WM_CHAR, 27, 1}}},
      {"ctrl+enter types nothing", Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL), {{WM_KEYDOWN, VK_RETURN, 1}}},
      {"F10 is a system key", Key(SDL_KEYDOWN, SDLK_F10), {{WM_SYSKEYDOWN, VK_F10, 1}}},
      {"alt+f", Key(SDL_KEYDOWN, SDLK_f, KMOD_LALT),
       {{WM_SYSKEYDOWN, 'F', 1 | KF_ALT_DOWN}, {WM_SYSCHAR, 'f', 1 | KF_ALT_DOWN}}},
      {"alt+shift+f", Key(SDL_KEYDOWN, SDLK_f, KMOD_LALT | KMOD_LSHIFT),
       {{WM_SYSKEYDOWN, 'F', 1 | KF_ALT_DOWN}, {WM_SYSCHAR, 'F', 1 | KF_ALT_DOWN}}},
      {"alt+enter", Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT),
       {{WM_SYSKEYDOWN, VK_RETURN, 1 | KF_ALT_DOWN}, {WM_SYSCHAR, 13, 1 | KF_ALT_DOWN}}},
      {"alt+F4", Key(SDL_KEYDOWN, SDLK_F4, KMOD_LALT), {{WM_SYSKEYDOWN, VK_F4, 1 | KF_ALT_DOWN}}},
      {"alt released", Key(SDL_KEYUP, SDLK_LALT), {{WM_SYSKEYUP, VK_MENU, 1 | KF_WAS_DOWN | KF_RELEASED}}},
      {"unknown key", Key(SDL_KEYDOWN, SDLK_APPLICATION), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.event), c.expected) << c.name;
}

TEST_F(SdlInputTranslation, VirtualKeysOfTheKeyGroups) {
  EXPECT_EQ(VirtualKeyOf(SDLK_z), 'Z');
  EXPECT_EQ(VirtualKeyOf(SDLK_7), '7');
  EXPECT_EQ(VirtualKeyOf(SDLK_F1), VK_F1);
  EXPECT_EQ(VirtualKeyOf(SDLK_F12), VK_F12);
  EXPECT_EQ(VirtualKeyOf(SDLK_KP_0), VK_NUMPAD0);
  // SDL numbers keypad 0 after keypad 9, so the digits cannot all be reached by counting up from
  // SDLK_KP_0.
  EXPECT_EQ(VirtualKeyOf(SDLK_KP_9), VK_NUMPAD0 + 9);
  EXPECT_EQ(VirtualKeyOf(SDLK_DOWN), VK_DOWN);
  EXPECT_EQ(VirtualKeyOf(SDLK_DELETE), VK_DELETE);
  EXPECT_EQ(VirtualKeyOf(SDLK_QUOTE), VK_OEM_7);
}

TEST_F(SdlInputTranslation, TextBecomesOneCharacterPerCodePointExceptUnderAlt) {
  // Six bytes become three messages: C3 A9 decodes to 0xE9 and E2 82 AC to 0x20AC.
  EXPECT_EQ(Run(Text("a\xC3\xA9\xE2\x82\xAC")),  // a, e acute, euro sign
            (Messages{{WM_CHAR, 'a', 1}, {WM_CHAR, 0xE9, 1}, {WM_CHAR, 0x20AC, 1}}));
  // FF cannot occur in UTF-8, so it is dropped and decoding goes on with the next byte. The
  // literal is split because "b" would otherwise be read as part of the hex escape.
  EXPECT_EQ(Run(Text("\xFF" "b")), (Messages{{WM_CHAR, 'b', 1}}));
  // The key press has already produced a WM_SYSCHAR under Alt; passing the text on too would type
  // the character twice.
  EXPECT_TRUE(Run(Text("f"), KMOD_LALT).empty());
  // AltGr (Ctrl with Alt) types ordinary characters.
  EXPECT_EQ(Run(Text("@"), static_cast<SDL_Keymod>(KMOD_LALT | KMOD_LCTRL)), (Messages{{WM_CHAR, '@', 1}}));
}

TEST_F(SdlInputTranslation, MouseMessagesCarryClientPointsAndButtonFlags) {
  // The fixture's mapping gives 15 - 10 = 5 and 25 - 20 = 5.
  EXPECT_EQ(Run(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 25)),
            (Messages{{WM_RBUTTONDOWN, MK_RBUTTON, PackPoint(5, 5)}}));
  // The right button is still down from the press before, so its flag appears along with the left
  // one and Ctrl.
  EXPECT_EQ(Run(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 15, 25), KMOD_RCTRL),
            (Messages{{WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_CONTROL, PackPoint(5, 5)}}));
  // A release reports the buttons that remain held: here the left one, and after the next release
  // none.
  EXPECT_EQ(Run(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 15, 25)),
            (Messages{{WM_RBUTTONUP, MK_LBUTTON, PackPoint(5, 5)}}));
  EXPECT_EQ(Run(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 25)), (Messages{{WM_LBUTTONUP, 0, PackPoint(5, 5)}}));
  // The second press becomes the double-click message in place of a plain press, while its release
  // stays an ordinary one.
  EXPECT_EQ(Run(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20, 2)),
            (Messages{{WM_MBUTTONDBLCLK, MK_MBUTTON, PackPoint(0, 0)}}));
  EXPECT_EQ(Run(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 10, 20, 2)), (Messages{{WM_MBUTTONUP, 0, PackPoint(0, 0)}}));
  // A third click in a row is a plain press again.
  EXPECT_EQ(Run(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20, 3)),
            (Messages{{WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(0, 0)}}));
  // The extra side button has no message of its own and is dropped.
  EXPECT_TRUE(Run(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 20)).empty());
  // A move reports the buttons SDL says are held.
  EXPECT_EQ(Run(Motion(110, 220, SDL_BUTTON_LMASK), KMOD_LSHIFT),
            (Messages{{WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, PackPoint(100, 200)}}));
}

TEST_F(SdlInputTranslation, WheelNotchesAreSignedMultiplesOf120AtTheScreenPoint) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  // Two notches down are -2 * 120 = -240, which is 0xFF10 in 16 bits and sits in the upper half of
  // the word. The position is the cursor's screen point, not a client point as for the other mouse
  // messages.
  EXPECT_EQ(Run(e), (Messages{{WM_MOUSEWHEEL, std::uintptr_t{0xFF10} << 16, PackPoint(300, 400)}}));
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  // A flipped wheel reverses the sign, so the same -2 gives +240.
  EXPECT_EQ(Run(e), (Messages{{WM_MOUSEWHEEL, std::uintptr_t{240} << 16, PackPoint(300, 400)}}));
}

TEST_F(SdlInputTranslation, WindowEventsBecomeFocusCloseAndSystemCommands) {
  EXPECT_EQ(Run(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)), (Messages{{WM_SETFOCUS, 0, 0}}));
  EXPECT_EQ(Run(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), (Messages{{WM_KILLFOCUS, 0, 0}}));
  EXPECT_EQ(Run(WindowEvent(SDL_WINDOWEVENT_CLOSE)), (Messages{{WM_CLOSE, 0, 0}}));
  EXPECT_EQ(Run(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)), (Messages{{WM_SYSCOMMAND, SC_MINIMIZE, 0}}));
  EXPECT_EQ(Run(WindowEvent(SDL_WINDOWEVENT_RESTORED)), (Messages{{WM_SYSCOMMAND, SC_RESTORE, 0}}));
  // Leaving the window turns into a hit test at the cursor's screen position, which lets the
  // receiver find out that the pointer is outside.
  EXPECT_EQ(Run(WindowEvent(SDL_WINDOWEVENT_LEAVE)), (Messages{{WM_NCHITTEST, 0, PackPoint(300, 400)}}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Run(quit), (Messages{{WM_CLOSE, 0, 0}}));
}

}  // namespace
}  // namespace qm::platform
