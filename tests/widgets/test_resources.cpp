/*
 * Builds the pictures and the bitmap font that the widget tests draw with. AddTestPicture and
 * AddTestFont register the test classes, load a one-resource XML into the engine and so make the
 * resource available by name; a picture then gets its surface from the caller, while a font paints
 * its own sheet in LoadData. The remaining functions make pictures and expected colours directly.
 */
#include "tests/widgets/test_resources.h"

#include "engine/core/abstract_object.h"
#include "engine/objects/storage_values.h"
#include "engine/resource/symbol.h"
#include "engine/storage/xml_storage.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/text/utf8_text.h"

namespace qm::testing {
namespace {

constexpr std::uint32_t kGlyphInk = 0xFFFFFFFF;
constexpr std::uint32_t kGlyphBody = 0x40808080;

std::u32string PrintableAscii() {
  std::u32string codes;
  // 127 is left out because it is a control character, which leaves 95 codes.
  for (char32_t c = 32; c < 127; ++c) codes.push_back(c);
  return codes;
}

}  // namespace

SymbolPtr TTestFontResource::GetSymbol(std::u32string_view text) {
  // Only the first character of the text is looked up. The check must come first, as front() on an
  // empty view is undefined.
  if (text.empty()) return nullptr;
  const auto found = glyphs_.find(text.front());
  return found == glyphs_.end() ? nullptr : found->second;
}

void TTestFontResource::LoadData(const HierStoragePtr& storage) {
  TResource::LoadData(storage);
  const int width = ReadStorageInt(storage, "glyph_width", 10);
  const int height = ReadStorageInt(storage, "glyph_height", 12);
  const int wleft = ReadStorageInt(storage, "wleft", 0);
  const int wright = ReadStorageInt(storage, "wright", 0);
  line_height_ = ReadStorageInt(storage, "lineheight", height);
  const std::string codes_text = ReadStorageString(storage, "codes", "");
  const std::u32string codes = codes_text.empty() ? PrintableAscii() : DecodeUtf8(codes_text);
  sheet_ = CreateObject<TSurface>();
  // At least 1 x 1, even for glyphs without size. The defaults give 95 x 10 = 950 by 12 pixels.
  sheet_->SetSize(std::max<int>(1, width * static_cast<int>(codes.size())), std::max(height, 1));
  sheet_->SetAlphaChannel(true);
  // Drops the glyphs of an earlier load, whose rectangles belong to the old sheet.
  glyphs_.clear();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int left = static_cast<int>(i) * width;
    const char32_t code = codes[i];
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool border = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        // A column of marks: row 2 + k is inked when bit k of the code is set.
        const bool mark = x == width / 2 && y >= 2 && y < 9 && ((code >> (y - 2)) & 1) != 0;
        // For "A" (65, bits 0 and 6) rows 2 and 8 of the middle column are inked. The test y >= 2
        // comes before the shift, so the shift count is never negative.
        sheet_->SetPixel(left + x, y, border || mark ? kGlyphInk : kGlyphBody);
      }
    }
    auto glyph = CreateObject<TSymbol>();
    glyph->SetCode(static_cast<int>(code));
    glyph->SetRect({left, 0, left + width, height});
    glyph->SetLeftSpace(wleft);
    glyph->SetRightSpace(wright);
    // A code listed twice keeps the glyph of its later box.
    glyphs_[code] = glyph;
  }
}

void RegisterTestResources() {
  // Lets each helper call this freely: the classes are registered on the first call only.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterObjectClass<TTestPictureResource>("TestPictureResource");
  RegisterObjectClass<TTestFontResource>("TestFontResource");
}

SurfacePtr SolidPicture(int width, int height, std::uint32_t color) {
  SurfacePtr picture = CreateObject<TSurface>();
  picture->SetSize(width, height);
  picture->SetAlphaChannel(true);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* line = picture->GetScanLine(y);
    std::fill(line, line + width, color);
  }
  return picture;
}

SurfacePtr ArrowPicture() {
  SurfacePtr picture = SolidPicture(20, 20, 0);
  for (int y = 8; y < 12; ++y)
    for (int x = 2; x < 12; ++x) picture->SetPixel(x, y, 0xFFE03020);
  for (int x = 12; x < 20; ++x)
    for (int y = 2 + (x - 12); y < 18 - (x - 12); ++y) picture->SetPixel(x, y, 0xFF30C040);
  return picture;
}

std::uint32_t OverBackground(std::uint32_t color, std::uint8_t opacity) {
  // The expected colour comes from the surface's own Draw on a single pixel, so tests need not
  // repeat its blending and rounding.
  const SurfacePtr target = SolidPicture(1, 1, kScreenBackground);
  target->SetAlphaChannel(false);
  target->Draw(SolidPicture(1, 1, color), {0, 0, 1, 1}, {0, 0, 1, 1}, opacity, kBlendNormal);
  return target->GetPixel(0, 0);
}

void AddTestPicture(TEngine& engine, const std::string& name, const SurfacePtr& picture) {
  // Must come before loading, because the XML names the class by its type. The name goes into the
  // XML unescaped.
  RegisterTestResources();
  engine.LoadResources(LoadStorageFromText("<r><content><resource name=\"" + name +
                                           "\" type=\"TestPictureResource\"/></content></r>"),
                       "test", false);
  auto resource = std::dynamic_pointer_cast<TTestPictureResource>(engine.GetResource(name));
  // The resource keeps this very surface, not a copy, so pixels painted later show up in it too.
  if (resource) resource->SetSurface(picture);
}

void AddTestFont(TEngine& engine, const std::string& name, std::string_view attributes) {
  RegisterTestResources();
  engine.LoadResources(LoadStorageFromText("<r><content><resource name=\"" + name + "\" type=\"TestFontResource\" " +
                                           std::string(attributes) + "/></content></r>"),
                       "test", false);
}

}  // namespace qm::testing
