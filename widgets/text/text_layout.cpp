/*
 * Turns text into positioned glyph rectangles for a bitmap font. MakeSymbols builds one entry per
 * character, then one of the two layout functions hides what does not fit and places the rest;
 * ShownSymbolRect and TextBounds read the result. Layout can only clear the shown flag, never set
 * it, so each new layout needs a list fresh from MakeSymbols. Positions are summed in 64 bits and
 * narrowed when a rectangle is made.
 */
#include "widgets/text/text_layout.h"

#include <algorithm>

#include "widgets/core/widget_values.h"

namespace qm {
namespace {

// Left edge of a line. A line of 60 in a box of 100 starts at 20 when centred and 40 when
// right-aligned. A line wider than the box gives a negative start, so it hangs out on the left.
std::int64_t StartX(TTextAlign align, int box_width, std::int64_t line_width) {
  switch (align) {
    case TTextAlign::kRight: return box_width - line_width;
    case TTextAlign::kCenter: return (box_width - line_width) / 2;
    case TTextAlign::kLeft: break;
  }
  return 0;
}

// Sums of widths stay in 64 bits: data may give any fixed width.
std::int64_t Advance(const TSymbolInfo& symbol, const TTextLayoutSettings& settings) {
  // A hidden character takes no room, so callers must subtract its advance before they hide it.
  if (!symbol.shown) return 0;
  if (settings.use_fixed_width) return settings.fixed_width;
  return std::int64_t{symbol.glyph_width} + symbol.left_space + symbol.right_space;
}

// Limits a position to 2^30 either way, which leaves headroom in an int for the offsets added
// later.
int Clamp(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, -(std::int64_t{1} << 30), std::int64_t{1} << 30));
}

TRect GlyphRect(std::int64_t x, std::int64_t y, const TSymbolInfo& symbol) {
  const int left = Clamp(x);
  const int top = Clamp(y);
  return {left, top, SaturateToInt(std::int64_t{left} + symbol.glyph_width),
          SaturateToInt(std::int64_t{top} + symbol.glyph_height)};
}

}  // namespace

TTextAlign ParseTextAlign(std::string_view text) {
  if (text == "center") return TTextAlign::kCenter;
  if (text == "right") return TTextAlign::kRight;
  return TTextAlign::kLeft;
}

TTextVertAlign ParseTextVertAlign(std::string_view text) {
  if (text == "middle") return TTextVertAlign::kMiddle;
  if (text == "bottom") return TTextVertAlign::kBottom;
  return TTextVertAlign::kTop;
}

void MakeSymbols(IFontResource& font, std::u32string_view text, std::vector<TSymbolInfo>& symbols) {
  symbols.clear();
  symbols.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    TSymbolInfo symbol;
    // Characters without a glyph keep their entry, so positions in the list match positions in the
    // text.
    symbol.position = static_cast<int>(i) + 1;
    symbol.character = text[i];
    if (const SymbolPtr glyph = font.GetSymbol(text.substr(i, 1))) {
      symbol.has_glyph = true;
      symbol.shown = true;
      // Negative sizes become 0, so a rectangle cannot turn inside out.
      symbol.glyph_width = std::max(glyph->GetWidth(), 0);
      symbol.glyph_height = std::max(glyph->GetHeight(), 0);
      symbol.left_space = glyph->GetLeftSpace();
      symbol.right_space = glyph->GetRightSpace();
      symbol.rect = {0, 0, symbol.glyph_width, symbol.glyph_height};
    }
    symbols.push_back(symbol);
  }
}

void LayoutTextLine(std::vector<TSymbolInfo>& symbols, const TTextLayoutSettings& settings) {
  std::int64_t x = 0;
  int tallest = 0;
  bool full = false;
  for (TSymbolInfo& symbol : symbols) {
    if (!symbol.shown) continue;
    const std::int64_t cell = settings.use_fixed_width ? settings.fixed_width : symbol.glyph_width;
    // Once one character fails, the rest of the line goes too, even where a narrower one would
    // fit. In a box of 100, widths 40, 40, 30, 10 keep the first two: the third would reach 110,
    // and the last is dropped though it would end at 90. A line that ends exactly at the edge is
    // kept.
    if (full || x + cell > settings.width) {
      symbol.shown = false;
      full = true;
      continue;
    }
    tallest = std::max(tallest, symbol.glyph_height);
    x += cell;
  }
  const int line_height = settings.font_line_height > 0 ? settings.font_line_height : tallest;
  // Until here x was the width of the kept characters; from here it is the pen position.
  x = StartX(settings.align, settings.width, x);
  std::int64_t y = 0;
  if (settings.vert_align == TTextVertAlign::kMiddle) y = (std::int64_t{settings.height} - line_height) / 2;
  else if (settings.vert_align == TTextVertAlign::kBottom) y = std::int64_t{settings.height} - line_height;
  for (TSymbolInfo& symbol : symbols) {
    if (!symbol.shown) continue;
    if (settings.use_fixed_width) {
      // Centres the glyph in its cell: width 8 in a cell of 20 is moved 6 to the right. A glyph
      // wider than the cell gets a negative offset and overlaps its neighbours.
      const std::int64_t offset = (std::int64_t{settings.fixed_width} - symbol.glyph_width) / 2;
      symbol.rect = GlyphRect(x + offset, y, symbol);
      x += settings.fixed_width;
    } else {
      symbol.rect = GlyphRect(x, y, symbol);
      x += symbol.glyph_width;
    }
  }
}

void LayoutTextMultiline(std::vector<TSymbolInfo>& symbols, const TTextLayoutSettings& settings) {
  const int count = static_cast<int>(symbols.size());
  const int step = settings.line_step != 0 ? settings.line_step : settings.font_line_height;
  std::int64_t y = 0;
  int lines = 0;
  int s = 0;
  while (s < count) {
    std::int64_t width = 0;
    int last_space = -1;
    int last = count - 1;
    // Finds where the line stops: at a line feed, at the first character that overflows, or at the
    // end of the text. The space is noted before the overflow test, so an overflowing space can
    // itself be the break.
    for (int i = s; i < count; ++i) {
      const TSymbolInfo& symbol = symbols[static_cast<std::size_t>(i)];
      width += Advance(symbol, settings);
      if (symbol.character == U' ') last_space = i;
      if (symbol.character == U'\n' || width > settings.width) {
        last = i;
        break;
      }
    }
    if (width > settings.width) {
      if (last_space < 0) {
        // No space to break at, so characters are given back until the line fits. Stopping at s
        // keeps at least one, without which the outer loop would never advance.
        while (width > settings.width && last > s) {
          width -= Advance(symbols[static_cast<std::size_t>(last)], settings);
          --last;
        }
      } else {
        // Takes back everything from the space onwards. In a box of 100 with advances of 10,
        // "hello world" overflows at the final "d" with 110; removing six advances leaves 50 for
        // "hello", and the next line starts at "w". The space is hidden only afterwards, because a
        // hidden symbol has an advance of 0.
        for (int i = last; i >= last_space; --i) width -= Advance(symbols[static_cast<std::size_t>(i)], settings);
        symbols[static_cast<std::size_t>(last_space)].shown = false;
        last = last_space;
      }
    }
    std::int64_t x = StartX(settings.align, settings.width, width);
    for (int i = s; i <= last; ++i) {
      TSymbolInfo& symbol = symbols[static_cast<std::size_t>(i)];
      if (!symbol.shown) continue;
      if (settings.use_fixed_width) {
        const std::int64_t offset = (std::int64_t{settings.fixed_width} - symbol.glyph_width) / 2;
        symbol.rect = GlyphRect(x + offset, y, symbol);
        x += settings.fixed_width;
      } else {
        x += symbol.left_space;
        symbol.rect = GlyphRect(x, y, symbol);
        x += std::int64_t{symbol.glyph_width} + symbol.right_space;
      }
    }
    ++lines;
    s = last + 1;
    y += step;
    // Tests the top of the next line, so the last line kept may reach below the box. With a height
    // of 50 and a step of 20, lines start at 0, 20 and 40.
    if (y > settings.height) {
      for (int i = s; i < count; ++i) symbols[static_cast<std::size_t>(i)].shown = false;
      break;
    }
  }
  if (lines == 0) return;
  // The number of lines is known only after wrapping, so lines are placed from the top first and
  // shifted here. Three lines with a line height of 20 and a step of 24 use 68; in a box of 100
  // that moves them by 16 for middle and 32 for bottom.
  const std::int64_t used = std::int64_t{settings.font_line_height} + std::int64_t{lines - 1} * step;
  std::int64_t dy = 0;
  if (settings.vert_align == TTextVertAlign::kMiddle) dy = (settings.height - used) / 2;
  else if (settings.vert_align == TTextVertAlign::kBottom) dy = settings.height - used;
  if (dy == 0) return;
  for (TSymbolInfo& symbol : symbols) {
    if (!symbol.shown) continue;
    symbol.rect = GlyphRect(std::int64_t{symbol.rect.Left}, std::int64_t{symbol.rect.Top} + dy, symbol);
  }
}

std::optional<TRect> ShownSymbolRect(const std::vector<TSymbolInfo>& symbols, int index, int dx, int dy) {
  if (index < 1 || index > static_cast<int>(symbols.size())) return std::nullopt;
  const TSymbolInfo& symbol = symbols[static_cast<std::size_t>(index - 1)];
  if (!symbol.shown) return std::nullopt;
  const auto add = [](int a, int b) { return SaturateToInt(std::int64_t{a} + b); };
  return TRect{add(symbol.rect.Left, dx), add(symbol.rect.Top, dy), add(symbol.rect.Right, dx), add(symbol.rect.Bottom, dy)};
}

TRect TextBounds(const std::vector<TSymbolInfo>& symbols) {
  TRect bounds{0, 0, 0, 0};
  bool any = false;
  for (const TSymbolInfo& symbol : symbols) {
    if (!symbol.shown || !symbol.has_glyph) continue;
    if (!any) {
      // The first rectangle replaces the zero one, so the origin is not drawn into the bounds.
      bounds = symbol.rect;
      any = true;
    } else {
      UnionRects(bounds, symbol.rect, bounds);
    }
  }
  return bounds;
}

}  // namespace qm
