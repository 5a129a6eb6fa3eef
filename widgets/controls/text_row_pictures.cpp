#include "widgets/controls/text_row_pictures.h"

#include <cstdio>

#include "widgets/core/widget_values.h"

namespace qm {

std::string ColorPropertyText(std::uint32_t color) {
  char text[12];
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
  text_template.SetProperty("fillcolor", Variant(ColorPropertyText(row.color)));
  text_template.SetUntranslatedText(row.text);
  row.picture = text_template.GetImage();
  const TRect bounds = text_template.GetBoundsRect();
  row.offset_x = -RoundToInt(text_template.GetAnchorLeft() - bounds.Left);
  row.offset_y = -RoundToInt(text_template.GetAnchorTop() - bounds.Top);
  // Without an engine there is no picture yet: try again next time.
  row.valid = row.picture != nullptr;
}

}  // namespace qm
