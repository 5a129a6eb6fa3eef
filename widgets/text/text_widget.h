#pragma once

// Text in a bitmap font, laid out in the widget's box and drawn from a cache surface that is
// rendered again only when the text, its layout or its colour changed.

#include <string>
#include <vector>

#include "engine/resource/font_resource.h"
#include "widgets/resource/image_widget.h"
#include "widgets/text/text_layout.h"
#include "widgets/text_widget_interface.h"

namespace qm {

// "text_widget": "resourcename" names a font (or a font substitute); of the image keys only
// "drawmode" and "fillcolor" apply. Storage keys, after the image widget's:
//   "text"            text     ""     "%key%" macros expanded; not saved
//   "textlineheight"  integer  0      multi-line distance between lines; 0 the font's
//   "usefixedwidth"   yes/no   no     every character takes "fixedwidth", glyph centred
//   "fixedwidth"      integer  0      0 turns "usefixedwidth" off when loading
//   "multiline"       yes/no   no     wrap at spaces and line feeds
//   "textalign"       text     left   "left", "center", "right" (exact case)
//   "textvertalign"   text     top    "top", "middle", "bottom" (exact case)
// Properties: the keys, and "text_utf8" (the same text). Glyphs placed outside the box
// still count in the bounds, so they repaint.
class TTextWidget : public TImageWidget, public virtual ITextWidget {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Invalidate() override;
  TRect GetBoundsRect() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;
  void SetChanged(bool value) override;

  // ITextWidget
  int GetTextWidth(std::u32string_view text) override;
  int GetTextHeight(std::u32string_view text) override;
  std::optional<TRect> GetSymbolRect(int index) override;
  void SetUntranslatedText(std::string_view text) override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  const std::vector<TSymbolInfo>& GetSymbols() const { return symbols_; }
  // Relative to the anchor point.
  const TRect& GetTextBounds() const { return text_bounds_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  FontResourcePtr GetFont();
  void Relayout();
  // False when there is no cache to draw (no engine, or bounds beyond the render limit).
  bool UpdateTextCache();
  void DrawGlyphs(ISurface& target, int offset_x, int offset_y, std::uint8_t opacity);
  // Sets a layout setting; a changed value lays the text out again.
  template <class T>
  void SetLayoutValue(T& field, const T& value);

  std::string text_;
  std::u32string characters_;
  int line_height_ = 0;
  bool use_fixed_width_ = false;
  int fixed_width_ = 0;
  bool multiline_ = false;
  std::string align_text_ = "left";
  std::string vert_align_text_ = "top";
  std::vector<TSymbolInfo> symbols_;
  int font_line_height_ = 0;
  TRect text_bounds_{0, 0, 0, 0};
  SurfacePtr cache_;
  bool cache_dirty_ = true;
};

}  // namespace qm
