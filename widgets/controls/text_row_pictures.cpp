/*
 * Draws text rows through one shared template widget and keeps the result for each slot. Draw
 * compares the slot's text and colour with the request and calls Render only when they differ;
 * Render sets up the template, measures its glyphs and draws them into a surface of just that
 * size. The offsets stored with the picture put it back in its place relative to the anchor point.
 */
#include "widgets/controls/text_row_pictures.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/abstract_object.h"
#include "engine/surface/rect.h"
#include "widgets/core/widget_values.h"
#include "widgets/text/utf8_text.h"

namespace qm {

std::string ColorPropertyText(std::uint32_t color) {
  char text[12];
  // Eight hex digits, so 0xFF8000 becomes "$00FF8000"; with the closing null that is 10 of the 12
  // bytes.
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(color));
  return text;
}

void TTextRowPictures::Draw(std::size_t slot, ITextWidget& text_template, std::string_view text,
                            std::uint32_t color, const SurfacePtr& surface, int x, int y) {
  if (!surface) return;
  if (rows_.size() <= slot) rows_.resize(slot + 1);
  TRow& row = rows_[slot];
  if (!row.valid || row.color != color || row.text != text) {
    row.text = text;
    row.color = color;
    Render(row, text_template);
  }
  if (!row.picture) return;
  const int width = row.picture->GetWidth();
  const int height = row.picture->GetHeight();
  if (width <= 0 || height <= 0) return;
  const int left = x + row.offset_x;
  const int top = y + row.offset_y;
  surface->Draw(row.picture, {0, 0, width, height}, {left, top, left + width, top + height}, 255, kBlendNormal);
}

void TTextRowPictures::Render(TRow& row, ITextWidget& text_template) {
  // Colour and text go in before the symbol rectangles are asked for, since those belong to the
  // text the template holds.
  text_template.SetProperty("fillcolor", Variant(ColorPropertyText(row.color)));
  text_template.SetUntranslatedText(row.text);
  // The picture holds the shown glyphs alone, so drawing it blits no empty margin.
  const int anchor_left = RoundToInt(text_template.GetAnchorLeft());
  const int anchor_top = RoundToInt(text_template.GetAnchorTop());
  // Symbols are counted in decoded characters, not bytes: a two-byte letter is one symbol.
  const int length = static_cast<int>(DecodeUtf8(row.text).size());
  std::optional<TRect> glyphs;
  for (int i = 1; i <= length; ++i) {
    const auto rect = text_template.GetSymbolRect(i);
    if (!rect || IsRectEmpty(*rect)) continue;
    if (glyphs) {
      UnionRects(*glyphs, *rect, *glyphs);
    } else {
      glyphs = *rect;
    }
  }
  // Set also when there is nothing to show, so a row without glyphs is not measured again at each
  // draw.
  row.valid = true;
  if (!glyphs) {
    row.picture.reset();
    return;
  }
  // Glyphs beyond the largest picture side are cut off at the right and bottom.
  const int width = std::min(glyphs->Right - glyphs->Left, kMaxWidgetPictureSide);
  const int height = std::min(glyphs->Bottom - glyphs->Top, kMaxWidgetPictureSide);
  // The row's surface is kept and redrawn in place.
  if (!row.picture) {
    row.picture = CreateObject<TSurface>();
    row.picture->SetAlphaChannel(true);
  }
  if (row.picture->GetWidth() != width || row.picture->GetHeight() != height) row.picture->SetSize(width, height);
  // A reused surface of the same size still holds the former text.
  row.picture->Clear();
  // With the anchor at 10 and the leftmost glyph at 14 the offset is 4: the template is drawn at
  // -4, which puts the glyph at 0, and Draw later places the picture at x + 4.
  row.offset_x = glyphs->Left - anchor_left;
  row.offset_y = glyphs->Top - anchor_top;
  text_template.Draw(row.picture, -row.offset_x, -row.offset_y);
}

}  // namespace qm
