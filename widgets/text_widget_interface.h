#pragma once

// Measuring text in a text widget's font, and finding where a character of its text went.

#include <optional>
#include <string_view>

#include "engine/surface/rect.h"
#include "widgets/widget.h"

namespace qm {

class ITextWidget : public virtual IWidget {
 public:
  // 0 without a font; else the widths ("fixedwidth" with a fixed width) of the characters
  // the font has, spacing not added.
  virtual int GetTextWidth(std::u32string_view text) = 0;
  // 0 without a font; else the tallest glyph among the characters the font has.
  virtual int GetTextHeight(std::u32string_view text) = 0;
  // The rectangle of character Index (1-based) of the widget's text, in the owner's space;
  // nothing outside the text or for a character that is not shown.
  virtual std::optional<TRect> GetSymbolRect(int index) = 0;
  // Shows UTF-8 text exactly as written: what a player typed or a score file holds gets no
  // "%key%" expansion, so a typed "%" stays and the characters match what was entered.
  virtual void SetUntranslatedText(std::string_view text) = 0;
};

}  // namespace qm
