#pragma once

// Resources made in memory for the widget tests: pictures whose pixels a test paints, and a
// bitmap font whose glyphs are boxes of one size.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resource/font_resource.h"
#include "engine/resource/resource.h"
#include "engine/runtime/engine.h"

namespace qm::testing {

// "TestPictureResource": a picture that the test hands over (see AddTestPicture).
class TTestPictureResource : public TResource, public virtual IImageResource {
 public:
  int GetWidth() override { return surface_ ? surface_->GetWidth() : 0; }
  int GetHeight() override { return surface_ ? surface_->GetHeight() : 0; }
  std::shared_ptr<ISurface> GetSurface() override { return surface_; }
  void SetSurface(SurfacePtr surface) { surface_ = std::move(surface); }

 private:
  SurfacePtr surface_;
};

// "TestFontResource": every character of "codes" (UTF-8; default the printable ASCII
// characters) has a glyph of "glyph_width" x "glyph_height" (10 x 12) with spacing "wleft"
// and "wright" (0); "lineheight" (the glyph height) is the font's line height. The sheet
// holds one opaque box per glyph, its border and a mark of the character's low bits white,
// the rest a faint grey, so that pictures show which glyph went where.
class TTestFontResource : public TResource, public virtual IFontResource {
 public:
  int GetWidth() override { return sheet_ ? sheet_->GetWidth() : 0; }
  int GetHeight() override { return sheet_ ? sheet_->GetHeight() : 0; }
  std::shared_ptr<ISurface> GetSurface() override { return sheet_; }
  int GetLineHeight() override { return line_height_; }
  SymbolPtr GetSymbol(std::u32string_view text) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;

 private:
  std::map<char32_t, SymbolPtr> glyphs_;
  SurfacePtr sheet_;
  int line_height_ = 0;
};

void RegisterTestResources();

// A picture Width x Height of one colour.
SurfacePtr SolidPicture(int width, int height, std::uint32_t color);
// 20 x 20, transparent but for an arrow pointing right: a red shaft along rows 8-11 and a
// green head from column 12 on, so that turns and mirrors show.
SurfacePtr ArrowPicture();
// Color blended in normal mode over the screen's background colour.
std::uint32_t OverBackground(std::uint32_t color, std::uint8_t opacity = 255);
// Puts Picture into the engine's resources as Name.
void AddTestPicture(TEngine& engine, const std::string& name, const SurfacePtr& picture);
// A test font into the engine's resources; Attributes are added to its element as written.
void AddTestFont(TEngine& engine, const std::string& name, std::string_view attributes = "");

}  // namespace qm::testing
