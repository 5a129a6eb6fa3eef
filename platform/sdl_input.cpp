/*
 * Turns each SDL event into zero or more window messages, appended to the caller's list. Translate
 * picks the case and hands keys to TranslateKey, which emits the key message and then the
 * characters SDL does not deliver as text: Enter, Backspace, Tab, Escape and Alt combinations.
 * Other typed text arrives as separate SDL text events. The mask of held buttons is the only state
 * kept between calls, so events must be passed in the order they happened.
 */
#include "platform/sdl_input.h"

#include <cstring>

namespace qm::platform {

namespace {

// Control together with Alt does not count as Alt, so text typed with both held still arrives as
// WM_CHAR.
bool AltWithoutControl(SDL_Keymod modifiers) {
  return (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
}

// The characters that the key itself types, as the window system's translation gives them.
std::uint32_t ControlCharacterOf(SDL_Keycode key) {
  // SDL sends no text event for these keys, so their characters have to be made here.
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_ESCAPE: return 27;
    default: return 0;
  }
}

// The character of Alt with a key: printable ASCII keys (letters with Shift in upper case)
// and Enter.
std::uint32_t AltCharacterOf(SDL_Keycode key, SDL_Keymod modifiers) {
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return 13;
  // This drops Tab, Escape and Backspace, which lie below 32, and keys such as the arrows, whose
  // SDL codes lie far above 126.
  if (key < 32 || key > 126) return 0;
  // Shift changes letters only: Alt+Shift+A gives 'A', but Alt+Shift+1 still gives '1'.
  if (key >= 'a' && key <= 'z' && (modifiers & KMOD_SHIFT) != 0) return static_cast<std::uint32_t>(key - 'a' + 'A');
  return static_cast<std::uint32_t>(key);
}

// Code points of UTF-8 text; a malformed byte is skipped.
void DecodeUtf8(const char* text, std::vector<std::uint32_t>& out) {
  // Read as unsigned, since bytes from 0x80 up would be negative where char is signed. The lead
  // byte gives the count of bytes to follow, and each of those adds six bits: C3 A9 gives 3, then
  // (3 << 6) | 0x29 = 0xE9.
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    std::uint32_t code = *p;
    int more = 0;
    if (code >= 0xF0 && code < 0xF8) { code &= 0x07; more = 3; }
    else if (code >= 0xE0) { code &= 0x0F; more = 2; }
    else if (code >= 0xC0) { code &= 0x1F; more = 1; }
    else if (code >= 0x80) { ++p; continue; }
    ++p;
    bool complete = true;
    for (int i = 0; i < more; ++i, ++p) {
      // The offending byte is not consumed, so it is read again as the start of the next
      // character. The closing zero also stops here, which keeps the loop inside the text.
      if ((*p & 0xC0) != 0x80) { complete = false; break; }
      code = (code << 6) | (*p & 0x3F);
    }
    if (complete) out.push_back(code);
  }
}

// Relies on the down, up and double-click messages of a button having consecutive numbers in that
// order. Other buttons give 0, which Translate takes as nothing to send.
std::uint32_t ButtonMessage(std::uint8_t button, bool down, bool double_click) {
  std::uint32_t base = 0;
  switch (button) {
    case SDL_BUTTON_LEFT: base = WM_LBUTTONDOWN; break;
    case SDL_BUTTON_RIGHT: base = WM_RBUTTONDOWN; break;
    case SDL_BUTTON_MIDDLE: base = WM_MBUTTONDOWN; break;
    default: return 0;
  }
  if (!down) return base + 1;
  return double_click ? base + 2 : base;
}

}  // namespace

std::uint32_t VirtualKeyOf(SDL_Keycode key) {
  // Letter key codes are lower case in SDL whatever Shift does, while virtual keys use the
  // upper-case ASCII value: 'q' becomes 'Q'.
  if (key >= 'a' && key <= 'z') return static_cast<std::uint32_t>(key - 'a' + 'A');
  if (key >= '0' && key <= '9') return static_cast<std::uint32_t>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<std::uint32_t>(key - SDLK_F1);
  // SDL numbers the keypad 1 to 9 and then 0, so 0 cannot join this range and has its own case
  // below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + static_cast<std::uint32_t>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    // Left and right modifiers share one code; the side is lost.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
  }
}

// Buttons come from buttons_, so callers must update it before asking for the flags.
std::uintptr_t TSdlInputTranslator::MouseFlags(SDL_Keymod modifiers) const {
  std::uintptr_t flags = 0;
  if ((buttons_ & SDL_BUTTON_LMASK) != 0) flags |= MK_LBUTTON;
  if ((buttons_ & SDL_BUTTON_RMASK) != 0) flags |= MK_RBUTTON;
  if ((buttons_ & SDL_BUTTON_MMASK) != 0) flags |= MK_MBUTTON;
  if ((modifiers & KMOD_SHIFT) != 0) flags |= MK_SHIFT;
  if ((modifiers & KMOD_CTRL) != 0) flags |= MK_CONTROL;
  return flags;
}

void TSdlInputTranslator::TranslateKey(const SDL_KeyboardEvent& key, SDL_Keymod modifiers,
                                       std::vector<TMessage>& out) {
  const std::uint32_t vk = VirtualKeyOf(key.keysym.sym);
  // An unmapped key sends no key message, but text it types still comes through SDL_TEXTINPUT.
  if (vk == 0) return;
  const bool down = key.type == SDL_KEYDOWN;
  // When the last Alt is released the modifiers no longer contain it, which is why VK_MENU is
  // tested separately for releases.
  const bool alt = AltWithoutControl(modifiers);
  // Alt itself, F10 and every key held with Alt are system keys.
  const bool system = alt || vk == VK_F10 || (vk == VK_MENU && !down);
  // The low part of the parameter is the repeat count, 1 for each event; the flags are added above
  // it.
  std::intptr_t lparam = 1;
  if (alt) lparam |= KF_ALT_DOWN;
  // A release counts as previously down, and so does a press that SDL marks as auto-repeat.
  if (!down || key.repeat != 0) lparam |= KF_WAS_DOWN;
  if (!down) lparam |= KF_RELEASED;
  const std::uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  out.push_back({message, vk, lparam});
  // Only presses type characters.
  if (!down) return;
  if (alt) {
    if (const std::uint32_t c = AltCharacterOf(key.keysym.sym, modifiers); c != 0)
      out.push_back({WM_SYSCHAR, c, lparam});
  } else if ((modifiers & KMOD_CTRL) == 0) {
    // Skipped while Control is held, so Ctrl+Enter sends its key message but no character.
    if (const std::uint32_t c = ControlCharacterOf(key.keysym.sym); c != 0) out.push_back({WM_CHAR, c, lparam});
  }
}

void TSdlInputTranslator::Translate(const SDL_Event& event, SDL_Keymod modifiers, const TContext& context,
                                    std::vector<TMessage>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back({WM_CLOSE, 0, 0});
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({WM_SETFOCUS, 0, 0}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({WM_KILLFOCUS, 0, 0}); break;
        case SDL_WINDOWEVENT_CLOSE: out.push_back({WM_CLOSE, 0, 0}); break;
        case SDL_WINDOWEVENT_MINIMIZED: out.push_back({WM_SYSCOMMAND, SC_MINIMIZE, 0}); break;
        case SDL_WINDOWEVENT_RESTORED: out.push_back({WM_SYSCOMMAND, SC_RESTORE, 0}); break;
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
          // The hit test carries the cursor's screen position, not a client position.
          out.push_back({WM_NCHITTEST, 0, PackPoint(context.cursor_on_screen.x, context.cursor_on_screen.y)});
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // The event's own modifiers are used because they belong to the moment of the key; the state
      // passed in may already be newer.
      TranslateKey(event.key, static_cast<SDL_Keymod>(event.key.keysym.mod), out);
      break;
    case SDL_TEXTINPUT: {
      // Alt with a key has already become a system character.
      if (AltWithoutControl(modifiers)) break;
      std::vector<std::uint32_t> codes;
      DecodeUtf8(event.text.text, codes);
      // One message for each code point, with a repeat count of 1.
      for (std::uint32_t code : codes) out.push_back({WM_CHAR, code, 1});
      break;
    }
    case SDL_MOUSEMOTION: {
      // SDL reports the complete button state with each motion, so a press or release that was
      // missed is put right here.
      buttons_ = event.motion.state;
      const TPoint p = context.to_client(event.motion.x, event.motion.y);
      out.push_back({WM_MOUSEMOVE, MouseFlags(modifiers), PackPoint(p.x, p.y)});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // SDL counts presses made in quick succession; even ones become double clicks, so four fast
      // presses give down, double, down, double.
      const std::uint32_t message = ButtonMessage(event.button.button, down, down && event.button.clicks % 2 == 0);
      if (message == 0) break;
      // Updated before MouseFlags is called, so a press includes its own button in the flags and a
      // release does not.
      if (down) buttons_ |= SDL_BUTTON(event.button.button);
      else buttons_ &= ~SDL_BUTTON(event.button.button);
      const TPoint p = context.to_client(event.button.x, event.button.y);
      out.push_back({message, MouseFlags(modifiers), PackPoint(p.x, p.y)});
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      // Undoes the reversed direction of natural scrolling.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) break;
      // One notch towards the user is -120, stored as 0xFF88. The 16-bit conversion keeps the sign
      // bits from spreading beyond the high word it is shifted into.
      const auto delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(notches * 120));
      out.push_back({WM_MOUSEWHEEL, (static_cast<std::uintptr_t>(delta) << 16) | MouseFlags(modifiers),
                     PackPoint(context.cursor_on_screen.x, context.cursor_on_screen.y)});
      break;
    }
    default:
      break;
  }
}

}  // namespace qm::platform
