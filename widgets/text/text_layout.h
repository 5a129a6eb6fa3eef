#pragma once

// Placing the glyphs of a bitmap font: one line cut at the right edge, or lines wrapped at
// spaces, aligned in a box. Rectangles are relative to the box's top-left corner (the text
// widget's anchor point).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/resource/font_resource.h"
#include "engine/surface/rect.h"

namespace qm {

// One character of a laid-out text.
struct TSymbolInfo {
  int position = 0;          // 1-based in the text
  char32_t character = 0;
  TRect rect;                // where the glyph goes; empty without a glyph
  int glyph_width = 0;
  int glyph_height = 0;
  int left_space = 0;        // the glyph's "wleft" and "wright"
  int right_space = 0;
  bool has_glyph = false;
  bool shown = false;        // has a glyph and the layout kept it
};

enum class TTextAlign : std::uint8_t { kLeft, kCenter, kRight };
enum class TTextVertAlign : std::uint8_t { kTop, kMiddle, kBottom };

// "left", "center", "right" and "top", "middle", "bottom", in exact case; anything else is
// left or top.
TTextAlign ParseTextAlign(std::string_view text);
TTextVertAlign ParseTextVertAlign(std::string_view text);

struct TTextLayoutSettings {
  int width = 0;                // the box
  int height = 0;
  int font_line_height = 0;
  int line_step = 0;            // multi-line distance between lines; 0: the font's line height
  bool use_fixed_width = false; // every character takes fixed_width, its glyph centred
  int fixed_width = 0;
  TTextAlign align = TTextAlign::kLeft;
  TTextVertAlign vert_align = TTextVertAlign::kTop;
};

// One symbol per character, with its glyph's size and spacing when the font has it.
void MakeSymbols(IFontResource& font, std::u32string_view text, std::vector<TSymbolInfo>& symbols);

// Characters beyond the right edge are hidden; spacing does not count.
void LayoutTextLine(std::vector<TSymbolInfo>& symbols, const TTextLayoutSettings& settings);
// A line ends at a line feed (which stays in it), or before the first character that does not
// fit: at the last space (hidden), else after as many characters as fit (at least one).
// Lines below the box's height are hidden.
void LayoutTextMultiline(std::vector<TSymbolInfo>& symbols, const TTextLayoutSettings& settings);

// The rectangle of symbol Index (1-based) moved by (DX, DY); nothing outside the list or for
// a symbol that is not shown.
std::optional<TRect> ShownSymbolRect(const std::vector<TSymbolInfo>& symbols, int index, int dx, int dy);

// The union of the shown glyphs' rectangles; (0, 0, 0, 0) when there are none.
TRect TextBounds(const std::vector<TSymbolInfo>& symbols);

}  // namespace qm
