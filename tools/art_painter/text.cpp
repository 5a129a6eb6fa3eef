/*
 * Renders a fixed set of glyphs into one sheet at construction, then measures and draws UTF-8 text
 * from it. TextWidth and Draw decode the text alike and sum the same three advances, so a measured
 * width matches the pen's travel. If rendering fails, the cell map stays empty and text has no
 * width and draws nothing.
 */
#include "tools/art_painter/text.h"

#include <algorithm>

namespace qm::tools::art {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. C3 A9
    // gives 3, then 3 << 6 | 0x29 = U+00E9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = valid && (next >> 6) == 2;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(valid ? code : 0xFFFD);
    // A broken sequence skips only its lead, so the byte after it is decoded afresh: C3 41 gives
    // U+FFFD and then A.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}

TFontSheet::TFontSheet(const std::string& font_path, int pixel_size) {
  GlyphSheetRequest request;
  request.font_path = font_path;
  request.pixel_size = pixel_size;
  request.sheet_width = 2048;
  for (std::uint32_t code = 32; code <= 126; ++code) request.codes.push_back(code);
  for (std::uint32_t code = 160; code <= 255; ++code) request.codes.push_back(code);
  std::string error;
  if (!RenderGlyphSheet(request, sheet_, error)) return;
  for (const GlyphCell& cell : sheet_.cells) {
    cells_[cell.code] = cell;
    line_height_ = std::max(line_height_, cell.height);
  }
}

int TFontSheet::TextWidth(std::string_view text) const {
  int width = 0;
  for (const char32_t code : DecodeUtf8(text)) {
    const auto it = cells_.find(code);
    if (it != cells_.end()) width += it->second.left_space + it->second.width + it->second.right_space;
  }
  return width;
}

void TFontSheet::Draw(TMask& mask, std::string_view text, int x, int top) const {
  int pen = x;
  for (const char32_t code : DecodeUtf8(text)) {
    const auto it = cells_.find(code);
    if (it == cells_.end()) continue;
    const GlyphCell& cell = it->second;
    const int left = pen + cell.left_space;
    for (int row = 0; row < cell.height; ++row)
      for (int column = 0; column < cell.width; ++column) {
        const int tx = left + column;
        const int ty = top + row;
        if (tx < 0 || ty < 0 || tx >= mask.Width() || ty >= mask.Height()) continue;
        const std::size_t source = static_cast<std::size_t>(cell.top + row) * static_cast<std::size_t>(sheet_.width) +
                                   static_cast<std::size_t>(cell.left + column);
        // Glyph boxes may overlap, so coverage adds up and is capped at 1.
        mask.At(tx, ty) = std::min(1.0f, mask.At(tx, ty) + static_cast<float>(sheet_.coverage[source]) / 255.0f);
      }
    pen += cell.left_space + cell.width + cell.right_space;
  }
}

}  // namespace qm::tools::art
