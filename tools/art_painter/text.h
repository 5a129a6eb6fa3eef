#pragma once

// Text through our glyph sheets: a font rendered at one size by the font maker's sheet code,
// laid out glyph by glyph into a coverage mask.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/art_painter/canvas.h"
#include "tools/font_maker/glyph_sheet.h"

namespace qm::tools::art {

class TFontSheet {
 public:
  // Renders the printable ASCII and Latin-1 glyphs of the font file at `pixel_size`; an
  // unreadable font leaves the sheet empty (IsEmpty).
  TFontSheet(const std::string& font_path, int pixel_size);

  bool IsEmpty() const { return cells_.empty(); }
  int LineHeight() const { return line_height_; }
  // The pen advance of a UTF-8 text; characters the sheet lacks take no room.
  int TextWidth(std::string_view text) const;
  // Adds the text's coverage to `mask` with the top of its line at (x, top).
  void Draw(TMask& mask, std::string_view text, int x, int top) const;

 private:
  GlyphSheet sheet_;
  std::map<std::uint32_t, GlyphCell> cells_;
  int line_height_ = 0;
};

// The code points of a UTF-8 text; a broken sequence gives U+FFFD and goes on.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace qm::tools::art
