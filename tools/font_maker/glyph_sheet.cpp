/*
 * Draws the requested characters with FreeType and packs them into one coverage sheet. A first
 * pass renders the glyphs and copies their ink, a second assigns positions, and a third copies the
 * ink to those positions. The sheet's height is known only after the second pass, so the pixels
 * are allocated between the last two. The caller's sheet is not touched until rendering has
 * succeeded.
 */
#include "tools/font_maker/glyph_sheet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace qm::tools {
namespace {

constexpr int kGap = 1;  // blank pixels between cells, so scaled or filtered blits do not bleed

// FreeType faces must be released before their library; RenderGlyphSheet declares the library
// pointer first, so it is destroyed last.
struct FreeTypeDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, FreeTypeDeleter>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FreeTypeDeleter>;

// Owns a copy of the ink, because FreeType reuses the face's glyph slot on the next load.
struct RenderedGlyph {
  GlyphCell cell;
  int ink_x = 0;  // ink's left edge inside the cell
  int ink_y = 0;  // ink's top edge inside the cell (may be negative: clipped)
  int ink_width = 0;
  int ink_height = 0;
  int ink_pitch = 0;
  std::vector<std::uint8_t> ink;
};

// Font metrics count 1/64 pixels: 65 gives 2, 64 gives 1.
int RoundUp26_6(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

}  // namespace

bool RenderGlyphSheet(const GlyphSheetRequest& request, GlyphSheet& sheet, std::string& error) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) {
    error = "cannot start FreeType";
    return false;
  }
  LibraryPtr library(raw_library);
  FT_Face raw_face = nullptr;
  if (FT_New_Face(library.get(), request.font_path.c_str(), 0, &raw_face) != 0) {
    error = "cannot open font " + request.font_path;
    return false;
  }
  FacePtr face(raw_face);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(request.pixel_size)) != 0) {
    error = "the font has no size " + std::to_string(request.pixel_size);
    return false;
  }
  const int ascender = RoundUp26_6(face->size->metrics.ascender);
  // The descender is negative below the baseline, so it is negated before rounding up.
  const int line_height = ascender + RoundUp26_6(-face->size->metrics.descender);

  std::vector<RenderedGlyph> glyphs;
  for (const std::uint32_t code : request.codes) {
    // Index 0 is the font's missing-glyph shape, which would otherwise be drawn for unknown codes.
    if (FT_Get_Char_Index(face.get(), code) == 0) continue;
    if (FT_Load_Char(face.get(), code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Blank glyphs such as a space have no rows and still get a cell for their advance.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0) continue;
    RenderedGlyph glyph;
    const int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const int ink_left = slot->bitmap_left;
    const int ink_right = ink_left + static_cast<int>(bitmap.width);
    // With advance 9 and ink starting at -1, 11 pixels wide, the cell runs from -1 to 10: width
    // 11, both spaces -1, and -1 + 11 - 1 restores 9.
    const int cell_left = std::min(0, ink_left);
    const int cell_right = std::max(advance, ink_right);
    glyph.cell.code = code;
    glyph.cell.width = cell_right - cell_left;
    glyph.cell.height = line_height;
    glyph.cell.left_space = cell_left;
    glyph.cell.right_space = advance - cell_right;
    glyph.ink_x = ink_left - cell_left;
    glyph.ink_y = ascender - slot->bitmap_top;
    glyph.ink_width = static_cast<int>(bitmap.width);
    glyph.ink_height = static_cast<int>(bitmap.rows);
    glyph.ink_pitch = bitmap.pitch;
    if (bitmap.rows > 0 && bitmap.pitch > 0)
      glyph.ink.assign(bitmap.buffer, bitmap.buffer + bitmap.rows * static_cast<unsigned>(bitmap.pitch));
    else
      glyph.ink_height = 0;
    // Guarantees that a cell fits on an empty shelf, so one wrap below is enough.
    if (glyph.cell.width + 2 * kGap > request.sheet_width) {
      error = "a glyph is wider than the sheet";
      return false;
    }
    glyphs.push_back(std::move(glyph));
  }

  // Shelves of one line height, filled left to right.
  int x = kGap;
  int y = kGap;
  for (RenderedGlyph& glyph : glyphs) {
    if (x + glyph.cell.width + kGap > request.sheet_width) {
      x = kGap;
      y += line_height + kGap;
    }
    glyph.cell.left = x;
    glyph.cell.top = y;
    x += glyph.cell.width + kGap;
  }
  sheet.width = request.sheet_width;
  // An empty sheet gets height 1, as WritePng rejects a zero height.
  sheet.height = glyphs.empty() ? 1 : y + line_height + kGap;
  sheet.coverage.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height), 0);
  sheet.cells.clear();
  for (const RenderedGlyph& glyph : glyphs) {
    for (int row = 0; row < glyph.ink_height; ++row) {
      const int cell_y = glyph.ink_y + row;
      if (cell_y < 0 || cell_y >= glyph.cell.height) continue;  // ink above or below the line
      // Rows are pitch bytes apart, which may exceed the ink width, so just ink_width bytes are
      // copied from each.
      const std::uint8_t* source = glyph.ink.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.ink_pitch);
      std::uint8_t* target = sheet.coverage.data() +
                             static_cast<std::size_t>(glyph.cell.top + cell_y) * static_cast<std::size_t>(sheet.width) +
                             static_cast<std::size_t>(glyph.cell.left + glyph.ink_x);
      std::copy(source, source + glyph.ink_width, target);
    }
    sheet.cells.push_back(glyph.cell);
  }
  return true;
}

}  // namespace qm::tools
