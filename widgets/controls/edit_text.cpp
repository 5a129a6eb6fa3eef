/*
 * Applies the editing keys to a string of code points and a caret index that stays within 0 and
 * the text's length. Backspace and Insert edit a copy and hand it to SetText, whose caret rule
 * they must respect.
 */
#include "widgets/controls/edit_text.h"

#include <utility>

#include "widgets/text/utf8_text.h"

namespace qm {

char32_t UpperCaseAnsi(char32_t c) {
  // Capitals lie 32 below their small letters: 'a' is 97 and 'A' is 65.
  if (c >= U'a' && c <= U'z') return c - 32;
  // Latin-1 letters, except the division sign between them; "ÿ" becomes "Ÿ", which the code
  // page keeps among its extra letters.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0xFF: return 0x178;  // ÿ
    case 0x161: return 0x160;  // š
    case 0x153: return 0x152;  // œ
    case 0x17E: return 0x17D;  // ž
    default: return c;
  }
}

std::string TEditText::TextUtf8() const { return EncodeUtf8(text_); }

void TEditText::SetText(std::u32string text) {
  text_ = std::move(text);
  // A caret equal to the new length is still valid and stays; caret 5 with a text of 3 goes to 0.
  if (Length() < caret_) caret_ = 0;
}

void TEditText::LoadText(std::u32string text) {
  text_ = std::move(text);
  caret_ = Length();
}

bool TEditText::CaretToEnd() {
  const bool moved = caret_ != Length();
  caret_ = Length();
  return moved;
}

bool TEditText::CaretToStart() {
  const bool moved = caret_ != 0;
  caret_ = 0;
  return moved;
}

bool TEditText::CaretLeft() {
  if (caret_ <= 0) return false;
  --caret_;
  return true;
}

bool TEditText::CaretRight() {
  if (caret_ >= Length()) return false;
  ++caret_;
  return true;
}

bool TEditText::Backspace() {
  if (text_.empty() || caret_ <= 0) return false;
  std::u32string text = text_;
  text.erase(static_cast<std::size_t>(caret_ - 1), 1);
  // Moved before SetText: deleting the "c" of "abc" leaves length 2, and a caret still at 3 would
  // be sent to 0.
  --caret_;
  SetText(std::move(text));
  return true;
}

bool TEditText::Insert(char32_t c) {
  if (!HasRoom()) return false;
  std::u32string text = text_;
  text.insert(static_cast<std::size_t>(caret_), 1, c);
  ++caret_;
  SetText(std::move(text));
  return true;
}

}  // namespace qm
