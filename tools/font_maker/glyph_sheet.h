#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm::tools {

// One glyph's place in the sheet. Every glyph is one line high (ascender to descender), so
// glyphs laid side by side share their baseline. The cell spans the ink and the advance;
// left_space and right_space (zero or negative) bring the pen advance back to the font's.
struct GlyphCell {
  std::uint32_t code = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int left_space = 0;
  int right_space = 0;
};

struct GlyphSheet {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width x height, 0 empty .. 255 full ink
  std::vector<GlyphCell> cells;        // in the order of the requested codes
};

struct GlyphSheetRequest {
  std::string font_path;
  int pixel_size = 16;
  int sheet_width = 512;
  std::vector<std::uint32_t> codes;  // codes the font lacks are left out
};

// Renders the glyphs with FreeType; false with `error` set when the font cannot be used.
bool RenderGlyphSheet(const GlyphSheetRequest& request, GlyphSheet& sheet, std::string& error);

}  // namespace qm::tools
