#pragma once

// The text of a one-line edit box: code points, a caret between them, a length limit and
// forced upper case. The edit control shows it; this holds the editing rules alone.

#include <cstdint>
#include <string>
#include <string_view>

namespace qm {

// The upper-case letter of C where the ANSI code page (Windows-1252) holds both cases of it;
// C itself otherwise (so "ß", "µ" and letters outside the code page stay as they are).
char32_t UpperCaseAnsi(char32_t c);

class TEditText {
 public:
  const std::u32string& Text() const { return text_; }
  std::string TextUtf8() const;
  int Length() const { return static_cast<int>(text_.size()); }
  // Characters before the caret, 0..Length().
  int Caret() const { return caret_; }

  // A new text; the caret goes to 0 when the text is now shorter than the caret.
  void SetText(std::u32string text);
  // A loaded text: the caret goes to its end.
  void LoadText(std::u32string text);

  std::int32_t max_length = 255;
  bool capitalize = false;

  // The editing keys; false when the key changes nothing at this caret (the ends).
  bool CaretToEnd();
  bool CaretToStart();
  bool CaretLeft();
  bool CaretRight();
  // Removes the character before the caret; false at 0.
  bool Backspace();
  // The character as it would be inserted (upper case with capitalize); nothing when the
  // text is full.
  bool HasRoom() const { return Length() < max_length; }
  char32_t Typed(char32_t c) const { return capitalize ? UpperCaseAnsi(c) : c; }
  // Inserts C at the caret and moves past it; false when the text is full.
  bool Insert(char32_t c);

 private:
  std::u32string text_;
  int caret_ = 0;
};

}  // namespace qm
