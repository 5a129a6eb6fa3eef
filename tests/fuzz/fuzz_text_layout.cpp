// Text layout: the first bytes are the box and the settings, the rest is UTF-8 text laid out
// with a font held in memory; every symbol's rectangle is asked afterwards.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/resource/font_resource.h"
#include "engine/resource/resource.h"
#include "engine/resource/symbol.h"
#include "widgets/text/text_layout.h"
#include "widgets/text/utf8_text.h"

namespace {

// Glyphs for most code points, their sizes and spacing drawn from the code.
class TMemoryFont : public qm::TResource, public virtual qm::IFontResource {
 public:
  int GetWidth() override { return 0; }
  int GetHeight() override { return 0; }
  std::shared_ptr<qm::ISurface> GetSurface() override { return nullptr; }
  int GetLineHeight() override { return 12; }
  qm::SymbolPtr GetSymbol(std::u32string_view text) override {
    if (text.empty() || text.front() % 7 == 3) return nullptr;
    const char32_t code = text.front();
    auto& glyph = glyphs_[code];
    if (!glyph) {
      glyph = qm::CreateObject<qm::TSymbol>();
      const int width = static_cast<int>(code % 13);
      const int height = 4 + static_cast<int>(code % 9);
      glyph->SetRect({0, 0, width, height});
      glyph->SetLeftSpace(static_cast<int>(code % 5) - 2);
      glyph->SetRightSpace(static_cast<int>(code % 3) - 1);
    }
    return glyph;
  }

 private:
  std::map<char32_t, qm::SymbolPtr> glyphs_;
};

std::int16_t Take16(const std::uint8_t*& data, std::size_t& size) {
  if (size < 2) return 0;
  const auto value = static_cast<std::int16_t>(data[0] | (data[1] << 8));
  data += 2;
  size -= 2;
  return value;
}

std::uint8_t Take8(const std::uint8_t*& data, std::size_t& size) {
  if (size < 1) return 0;
  const std::uint8_t value = data[0];
  ++data;
  --size;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto font = qm::CreateObject<TMemoryFont>();
  qm::TTextLayoutSettings settings;
  settings.width = Take16(data, size);
  settings.height = Take16(data, size);
  settings.line_step = static_cast<std::int8_t>(Take8(data, size));
  settings.fixed_width = static_cast<std::int8_t>(Take8(data, size));
  const std::uint8_t flags = Take8(data, size);
  settings.font_line_height = font->GetLineHeight();
  settings.use_fixed_width = (flags & 1) != 0;
  const bool multiline = (flags & 2) != 0;
  settings.align = static_cast<qm::TTextAlign>((flags >> 2) % 3);
  settings.vert_align = static_cast<qm::TTextVertAlign>((flags >> 4) % 3);

  const std::u32string text = qm::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<qm::TSymbolInfo> symbols;
  qm::MakeSymbols(*font, text, symbols);
  if (symbols.size() != text.size()) __builtin_trap();
  if (multiline) qm::LayoutTextMultiline(symbols, settings);
  else qm::LayoutTextLine(symbols, settings);
  const qm::TRect bounds = qm::TextBounds(symbols);
  for (int index = 0; index <= static_cast<int>(symbols.size()) + 1; ++index) {
    const auto rect = qm::ShownSymbolRect(symbols, index, 7, -3);
    if (!rect) continue;
    const qm::TSymbolInfo& symbol = symbols[static_cast<std::size_t>(index - 1)];
    // Only characters with a glyph show, each at its glyph's size, inside the text bounds.
    if (!symbol.has_glyph || rect->Right - rect->Left != symbol.glyph_width ||
        rect->Bottom - rect->Top != symbol.glyph_height)
      __builtin_trap();
    if (symbol.glyph_width > 0 && symbol.glyph_height > 0 &&
        (symbol.rect.Left < bounds.Left || symbol.rect.Right > bounds.Right || symbol.rect.Top < bounds.Top ||
         symbol.rect.Bottom > bounds.Bottom))
      __builtin_trap();
  }
  // The text survives the round trip through UTF-8 as the widget's property hands it back.
  if (qm::DecodeUtf8(qm::EncodeUtf8(text)) != text) __builtin_trap();
  return 0;
}
