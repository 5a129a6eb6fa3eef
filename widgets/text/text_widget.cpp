/*
 * Draws text with a bitmap font by way of a cached surface. Changes to the text, font or layout
 * settings go to Relayout, which rebuilds the symbols and their bounds and marks the cache dirty.
 * Draw asks UpdateTextCache to repaint the cache if needed, then copies it to the target in one
 * step. The font comes from the engine, so layout needs an owner; SetOwner therefore lays out
 * again once the base class has taken it.
 */
#include "widgets/text/text_widget.h"

#include <algorithm>

#include "engine/objects/storage_values.h"
#include "engine/text/language.h"
#include "widgets/core/widget_values.h"
#include "widgets/render_limits.h"
#include "widgets/text/utf8_text.h"

namespace qm {

// [SECTION] Layout

FontResourcePtr TTextWidget::GetFont() { return std::dynamic_pointer_cast<IFontResource>(GetImageResource()); }

// The translation is what gets stored, so reading the "text" property returns the translated
// string and not the argument.
void TTextWidget::SetText(std::string_view text) { SetUntranslatedText(Translate(text)); }

void TTextWidget::SetUntranslatedText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  characters_ = DecodeUtf8(text_);
  Relayout();
}

// Setter for fields that affect the layout. An equal value returns early, which spares a full
// relayout and repaint.
template <class T>
void TTextWidget::SetLayoutValue(T& field, const T& value) {
  if (field == value) return;
  field = value;
  Relayout();
}

void TTextWidget::Relayout() {
  // The flags are raised before the font check, so a widget that has just lost its font is still
  // reported as changed. In that case the old symbols and bounds stay, and DrawGlyphs paints
  // nothing.
  TImageWidget::SetChanged(true);
  SetMoved();
  cache_dirty_ = true;
  const FontResourcePtr font = GetFont();
  if (!font) return;
  font_line_height_ = font->GetLineHeight();
  // Built anew each time because the layout only hides symbols; with the old list, characters cut
  // off earlier would stay hidden after the box had grown.
  MakeSymbols(*font, characters_, symbols_);
  TTextLayoutSettings settings;
  settings.width = GetWidth();
  settings.height = GetHeight();
  settings.font_line_height = font_line_height_;
  settings.line_step = line_height_;
  settings.use_fixed_width = use_fixed_width_;
  settings.fixed_width = fixed_width_;
  settings.align = ParseTextAlign(align_text_);
  settings.vert_align = ParseTextVertAlign(vert_align_text_);
  if (multiline_) LayoutTextMultiline(symbols_, settings);
  else LayoutTextLine(symbols_, settings);
  text_bounds_ = TextBounds(symbols_);
}

void TTextWidget::SetOwner(const WidgetOwnerPtr& owner) {
  TImageWidget::SetOwner(owner);
  Relayout();
}

void TTextWidget::Detach() {
  // The surface was made by the engine the widget is leaving. UpdateTextCache creates another one
  // when the widget is next drawn with an engine.
  cache_.reset();
  TImageWidget::Detach();
}

void TTextWidget::Invalidate() {
  Relayout();
  TImageWidget::Invalidate();
}

void TTextWidget::SetChanged(bool value) {
  // Passing false does not clear the cache flag; only a finished repaint in UpdateTextCache does
  // that.
  if (value) cache_dirty_ = true;
  TImageWidget::SetChanged(value);
}

// [SECTION] Measuring

int TTextWidget::GetTextWidth(std::u32string_view text) {
  // Adds up the characters as a single line, without wrapping and without the space at the sides
  // of the glyphs. Characters the font lacks add nothing, even with a fixed width.
  const FontResourcePtr font = GetFont();
  if (!font) return 0;
  std::int64_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const SymbolPtr glyph = font->GetSymbol(text.substr(i, 1));
    if (glyph) width += use_fixed_width_ ? fixed_width_ : glyph->GetWidth();
  }
  return SaturateToInt(width);
}

int TTextWidget::GetTextHeight(std::u32string_view text) {
  const FontResourcePtr font = GetFont();
  if (!font) return 0;
  // The tallest glyph in the text, not the font's line height, so a text without glyphs measures
  // 0.
  int height = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const SymbolPtr glyph = font->GetSymbol(text.substr(i, 1))) height = std::max(height, glyph->GetHeight());
  }
  return height;
}

std::optional<TRect> TTextWidget::GetSymbolRect(int index) {
  return ShownSymbolRect(symbols_, index, RoundToInt(GetLeft()), RoundToInt(GetTop()));
}

TRect TTextWidget::GetBoundsRect() {
  TRect bounds = TImageWidget::GetBoundsRect();
  // Text may hang out of the widget's box, so its rectangle widens the bounds. With the anchor at
  // (100, 50), text bounds (-10, 0, 110, 20) become (90, 50, 210, 70). Empty text bounds are left
  // out, so they cannot affect the result.
  if (text_bounds_.Right > text_bounds_.Left && text_bounds_.Bottom > text_bounds_.Top) {
    const int dx = RoundToInt(GetAnchorLeft());
    const int dy = RoundToInt(GetAnchorTop());
    const auto add = [](int a, int b) { return SaturateToInt(std::int64_t{a} + b); };
    const TRect text{add(text_bounds_.Left, dx), add(text_bounds_.Top, dy), add(text_bounds_.Right, dx),
                     add(text_bounds_.Bottom, dy)};
    UnionRects(bounds, text, bounds);
  }
  return bounds;
}

// [SECTION] Drawing

void TTextWidget::DrawGlyphs(ISurface& target, int offset_x, int offset_y, std::uint8_t opacity) {
  const FontResourcePtr font = GetFont();
  if (!font) return;
  // In fill mode the glyph acts as a mask for the fill colour; otherwise its own pixels are
  // copied.
  const bool fill = GetDrawMode() == kDrawModeFillColor;
  for (const TSymbolInfo& symbol : symbols_) {
    if (!symbol.shown) continue;
    const SymbolPtr glyph = font->GetSymbol(std::u32string_view(&symbol.character, 1));
    if (!glyph) continue;
    // After the glyph: a substitute answers the sheet of the font that had it.
    const SurfacePtr sheet = font->GetSurface();
    if (!sheet) continue;
    const auto add = [](int a, int b) { return SaturateToInt(std::int64_t{a} + b); };
    const TRect dest{add(offset_x, symbol.rect.Left), add(offset_y, symbol.rect.Top), add(offset_x, symbol.rect.Right),
                     add(offset_y, symbol.rect.Bottom)};
    if (fill) target.DrawColor(GetFillColor(), sheet, glyph->GetRect(), dest, opacity, kBlendNormal);
    else target.Draw(sheet, glyph->GetRect(), dest, opacity, kBlendNormal);
  }
}

// Makes the cache hold the current text. False means there is nothing to draw from: no engine, no
// surface, or text over the size limit. True guarantees that cache_ is set, which Draw relies on.
bool TTextWidget::UpdateTextCache() {
  if (!cache_) {
    IEngine* engine = Engine();
    if (!engine) return false;
    cache_ = engine->CreateSurface();
    if (!cache_) return false;
    cache_->SetAlphaChannel(true);
    cache_dirty_ = true;
  }
  const std::int64_t width = std::int64_t{text_bounds_.Right} - text_bounds_.Left;
  const std::int64_t height = std::int64_t{text_bounds_.Bottom} - text_bounds_.Top;
  // Checked before SetSize, so oversized text never claims a surface, and the casts to int below
  // cannot lose anything.
  if (width > kMaxRenderSide || height > kMaxRenderSide) return false;
  if (cache_->GetWidth() < width || cache_->GetHeight() < height) {
    // The cache only grows: a cache of 200 by 20 and text of 150 by 30 give 200 by 30. Text that
    // gets shorter and longer in turn therefore does not resize it each time.
    cache_->SetSize(std::max(static_cast<int>(width), cache_->GetWidth()),
                    std::max(static_cast<int>(height), cache_->GetHeight()));
    cache_dirty_ = true;
  }
  if (!cache_dirty_) return true;
  // Draw copies the whole cache, so remains of a longer earlier text would show without this.
  cache_->Clear();
  // Shifts the text so that its bounds start at (0, 0) in the cache: a left edge of -10 gives an
  // offset of 10. Opacity is full here because Draw applies the widget's transparency to the
  // finished picture.
  DrawGlyphs(*cache_, SaturateToInt(-std::int64_t{text_bounds_.Left}), SaturateToInt(-std::int64_t{text_bounds_.Top}), 255);
  cache_dirty_ = false;
  return true;
}

void TTextWidget::Draw(const SurfacePtr& surface, int x, int y) {
  if (!surface) return;
  if (!UpdateTextCache() || cache_->GetWidth() == 0 || cache_->GetHeight() == 0) return;
  // Adds back the offset that was taken off when the cache was painted, so the glyphs land where
  // the layout put them.
  const int left = SaturateToInt(std::int64_t{x} + text_bounds_.Left);
  const int top = SaturateToInt(std::int64_t{y} + text_bounds_.Top);
  // The target rectangle has the cache's size, not the text's, so the copy is not scaled. Applying
  // the transparency once to the whole picture keeps overlapping glyphs from blending with each
  // other.
  surface->Draw(cache_, {0, 0, cache_->GetWidth(), cache_->GetHeight()},
                {left, top, SaturateToInt(std::int64_t{left} + cache_->GetWidth()),
                 SaturateToInt(std::int64_t{top} + cache_->GetHeight())},
                GetTransparentLevel(), kBlendNormal);
}

// [SECTION] Properties and storage

void TTextWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "text" || name == "text_utf8") value = Variant(text_);
  else if (name == "multiline") value = Variant(multiline_);
  else if (name == "usefixedwidth") value = Variant(use_fixed_width_);
  else if (name == "fixedwidth") value = Variant(fixed_width_);
  else if (name == "textlineheight") value = Variant(line_height_);
  else if (name == "textalign") value = Variant(align_text_);
  else if (name == "textvertalign") value = Variant(vert_align_text_);
  else TImageWidget::DoGetProperty(name, value);
}

void TTextWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "text" || name == "text_utf8") {
    SetText(value.AsString());
  } else if (name == "multiline" || name == "usefixedwidth") {
    if (const auto v = PropertyBool(value)) SetLayoutValue(name == "multiline" ? multiline_ : use_fixed_width_, *v);
  } else if (name == "fixedwidth") {
    if (const auto v = PropertyInt(value)) SetLayoutValue(fixed_width_, *v);
  } else if (name == "textlineheight") {
    if (const auto v = PropertyInt(value)) line_height_ = *v;
  } else if (name == "textalign") {
    SetLayoutValue(align_text_, value.AsString());
  } else if (name == "textvertalign") {
    SetLayoutValue(vert_align_text_, value.AsString());
  } else if (name == "resourcename") {
    // The base stores the new name first, because Relayout looks the font up by it. Glyph sizes
    // belong to the font, so the old rectangles no longer apply.
    TImageWidget::DoSetProperty(name, value);
    Relayout();
  } else {
    TImageWidget::DoSetProperty(name, value);
  }
}

void TTextWidget::LoadData(const HierStoragePtr& storage) {
  TImageWidget::LoadData(storage);
  text_ = ReadStorageText(storage, "text", "");
  characters_ = DecodeUtf8(text_);
  line_height_ = ReadStorageInt(storage, "textlineheight", 0);
  use_fixed_width_ = ReadStorageBool(storage, "usefixedwidth", false);
  fixed_width_ = ReadStorageInt(storage, "fixedwidth", 0);
  // A fixed width of 0 would put all characters of a line on the same spot, so the font's own
  // widths are used instead.
  if (fixed_width_ == 0) use_fixed_width_ = false;
  multiline_ = ReadStorageBool(storage, "multiline", false);
  // Alignments are kept as text and parsed in Relayout. An unknown word is laid out as left or
  // top, but SaveData writes it back unchanged.
  align_text_ = ReadStorageString(storage, "textalign", "left");
  vert_align_text_ = ReadStorageString(storage, "textvertalign", "top");
}

void TTextWidget::SaveData(const HierStoragePtr& storage) {
  TImageWidget::SaveData(storage);
  WriteStorageInt(storage, "textlineheight", line_height_);
  // Writes the value in use: "yes" loaded with a fixed width of 0 was turned off by LoadData and
  // is saved as off.
  WriteStorageBool(storage, "usefixedwidth", use_fixed_width_);
  WriteStorageInt(storage, "fixedwidth", fixed_width_);
  WriteStorageBool(storage, "multiline", multiline_);
  WriteStorageString(storage, "textalign", align_text_);
  WriteStorageString(storage, "textvertalign", vert_align_text_);
}

}  // namespace qm
