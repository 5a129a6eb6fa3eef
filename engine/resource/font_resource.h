#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resource/image_resource.h"
#include "engine/resource/symbol.h"

namespace qm {

class IFontResource : public virtual IImageResource {
 public:
  // The tallest glyph's height; 0 without glyphs.
  virtual int GetLineHeight() = 0;
  // The glyph of the first character of `text`; nil for empty text or a character without
  // a glyph.
  virtual SymbolPtr GetSymbol(std::u32string_view text) = 0;
};
using FontResourcePtr = std::shared_ptr<IFontResource>;

// A bitmap font: the glyph sheet is the image (every image attribute applies) and the glyph
// table is the child "symbols".
class TFontResource : public TImageResource, public virtual IFontResource {
 public:
  void Initialize() override;

  int GetLineHeight() override { return line_height_; }
  SymbolPtr GetSymbol(std::u32string_view text) override;

  const TSymbolCollection& GetSymbols() const { return *symbols_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TSymbolCollection> symbols_;
  int line_height_ = 0;
};

// A chain of fonts: attribute "fonts", comma-separated names of font resources found through
// the owner when it is set. A glyph comes from the first listed font that has it; the sheet,
// width and height are those of the font asked last, so a caller takes the sheet after the
// glyph.
class TFontSubstituteResource : public TResource, public virtual IFontResource {
 public:
  void SetOwner(IResourceOwner* owner) override;
  void Release() override;

  int GetWidth() override;
  int GetHeight() override;
  std::shared_ptr<ISurface> GetSurface() override;
  // The largest line height of the listed fonts.
  int GetLineHeight() override;
  SymbolPtr GetSymbol(std::u32string_view text) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string font_names_;
  std::vector<FontResourcePtr> fonts_;
  FontResourcePtr current_;
};

}  // namespace qm
