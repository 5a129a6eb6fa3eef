#pragma once

// Pictures of text rows drawn with one template text widget (the list box's rows, the score
// grid's cells). Each row keeps its picture until its text or colour changes, so drawing an
// unchanged list costs one blit per row instead of a layout and a glyph pass.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/surface/surface.h"
#include "widgets/text_widget_interface.h"

namespace qm {

class TTextRowPictures {
 public:
  // Draws Text (UTF-8, shown as written) in Color with Template's anchor point at (X, Y):
  // the kept picture of Slot when its text and colour are the same, a new one otherwise.
  // The template's "fillcolor" and text are changed only to make a new picture.
  void Draw(std::size_t slot, ITextWidget& text_template, std::string_view text, std::uint32_t color,
            const SurfacePtr& surface, int x, int y);
  // Forgets every picture (the template changed in some other way).
  void Clear() { rows_.clear(); }

 private:
  struct TRow {
    std::string text;
    std::uint32_t color = 0;
    SurfacePtr picture;
    int offset_x = 0;  // from the anchor point to the picture's corner
    int offset_y = 0;
    bool valid = false;
  };
  void Render(TRow& row, ITextWidget& text_template);

  std::vector<TRow> rows_;
};

// A colour as the text of a "fillcolor" property.
std::string ColorPropertyText(std::uint32_t color);

}  // namespace qm
