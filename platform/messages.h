/*
 * Supplies the Win32 numbering of messages, keys and flags without the Windows headers. A
 * TMessage's code decides how its two parameters are read: key messages carry a virtual-key code
 * in wparam and KF_ bits in lparam, while mouse messages carry MK_ flags and a packed point.
 * PackPoint builds such an lparam, and LowWord and HighWord take the 16-bit halves apart again.
 */
#pragma once

#include <cstdint>

#include "platform/geometry.h"

// The window messages, key codes and flags that the engine's window procedure and the game's
// input code work with. The numbering is the one the game's data and code were written for.
namespace qm::platform {

struct TMessage {
  std::uint32_t message = 0;
  std::uintptr_t wparam = 0;
  std::intptr_t lparam = 0;
  friend bool operator==(const TMessage&, const TMessage&) = default;
};

// Message codes.
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
// Asks which part of the window lies under the screen point packed in lparam; the answer is one of
// the HT values.
inline constexpr std::uint32_t WM_NCHITTEST = 0x0084;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
// Here wparam is a character code, not a virtual-key code.
inline constexpr std::uint32_t WM_CHAR = 0x0102;
// The SYS variants stand for keys pressed with Alt held, and for F10.
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_SYSCHAR = 0x0106;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
// Takes the place of the second button-down, so a double click arrives as down, up, double-click,
// up.
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
// The high word of wparam is a signed wheel distance. HighWord returns it unsigned, so 0xFF88 must
// be narrowed to 16 signed bits to read as -120.
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;

// System commands (WM_SYSCOMMAND's WParam; the low four bits are free for the sender).
inline constexpr std::uintptr_t SC_MINIMIZE = 0xF020;
// Mask wparam with 0xFFF0 before comparing: 0xF063 is still SC_CLOSE.
inline constexpr std::uintptr_t SC_CLOSE = 0xF060;
inline constexpr std::uintptr_t SC_KEYMENU = 0xF100;
inline constexpr std::uintptr_t SC_RESTORE = 0xF120;

// WM_NCHITTEST answers.
inline constexpr std::intptr_t HTNOWHERE = 0;
inline constexpr std::intptr_t HTCLIENT = 1;

// Mouse-message WParam flags.
inline constexpr std::uintptr_t MK_LBUTTON = 0x0001;
// Flags combine by OR: left button with Control is 0x0009.
inline constexpr std::uintptr_t MK_RBUTTON = 0x0002;
inline constexpr std::uintptr_t MK_SHIFT = 0x0004;
inline constexpr std::uintptr_t MK_CONTROL = 0x0008;
inline constexpr std::uintptr_t MK_MBUTTON = 0x0010;

// Key-message LParam bits.
inline constexpr std::intptr_t KF_ALT_DOWN = 0x20000000;
// On a key-down this marks an auto-repeat.
inline constexpr std::intptr_t KF_WAS_DOWN = 0x40000000;
// Positive where intptr_t has 64 bits and negative where it has 32, so test it with & against
// zero, never by sign.
inline constexpr std::intptr_t KF_RELEASED = static_cast<std::intptr_t>(0x80000000u);

// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A', '0').
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_SHIFT = 0x10;
inline constexpr std::uint32_t VK_CONTROL = 0x11;
inline constexpr std::uint32_t VK_MENU = 0x12;  // Alt
inline constexpr std::uint32_t VK_PAUSE = 0x13;
inline constexpr std::uint32_t VK_CAPITAL = 0x14;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
inline constexpr std::uint32_t VK_PRIOR = 0x21;
inline constexpr std::uint32_t VK_NEXT = 0x22;
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_INSERT = 0x2D;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
// The keypad digits run on from here: keypad 7 is 0x60 + 7 = 0x67.
inline constexpr std::uint32_t VK_NUMPAD0 = 0x60;
inline constexpr std::uint32_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint32_t VK_ADD = 0x6B;
inline constexpr std::uint32_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint32_t VK_DECIMAL = 0x6E;
inline constexpr std::uint32_t VK_DIVIDE = 0x6F;
// Function keys are consecutive, so F5 is 0x70 + 4 = 0x74.
inline constexpr std::uint32_t VK_F1 = 0x70;
inline constexpr std::uint32_t VK_F4 = 0x73;
inline constexpr std::uint32_t VK_F10 = 0x79;
inline constexpr std::uint32_t VK_F12 = 0x7B;
inline constexpr std::uint32_t VK_OEM_1 = 0xBA;  // ;:
// Plus, comma, minus and period keep their codes across keyboard layouts; the numbered OEM keys
// vary, and the characters noted beside them are those of the US layout.
inline constexpr std::uint32_t VK_OEM_PLUS = 0xBB;
inline constexpr std::uint32_t VK_OEM_COMMA = 0xBC;
inline constexpr std::uint32_t VK_OEM_MINUS = 0xBD;
inline constexpr std::uint32_t VK_OEM_PERIOD = 0xBE;
inline constexpr std::uint32_t VK_OEM_2 = 0xBF;  // /?
inline constexpr std::uint32_t VK_OEM_3 = 0xC0;  // `~
inline constexpr std::uint32_t VK_OEM_4 = 0xDB;  // [{
inline constexpr std::uint32_t VK_OEM_5 = 0xDC;  // backslash
inline constexpr std::uint32_t VK_OEM_6 = 0xDD;  // ]}
inline constexpr std::uint32_t VK_OEM_7 = 0xDE;  // '"

// A point in a message's LParam: X in the low word, Y in the high word.
constexpr std::intptr_t PackPoint(int x, int y) {
  // Masking keeps a negative X from spilling into Y: (-1, 2) packs to 0x0002FFFF.
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                                    ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}
// Not sign-extended: a packed -1 comes back as 65535 until it is cast to a signed 16-bit type.
constexpr std::uint32_t LowWord(std::uintptr_t value) { return value & 0xFFFFu; }
constexpr std::uint32_t HighWord(std::uintptr_t value) { return (value >> 16) & 0xFFFFu; }

}  // namespace qm::platform
