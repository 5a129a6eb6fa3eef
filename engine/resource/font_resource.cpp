/*
 * Finds the glyph for a character, either in one font's own table or along a chain of other fonts.
 * A single font reads its table with its image attributes and computes the line height at that
 * point. The chain reads only names and resolves them when it gets an owner, so its data must be
 * loaded before the owner is set.
 */
#include "engine/resource/font_resource.h"

#include <algorithm>

#include "engine/core/param_string.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/resource/resource_owner.h"

namespace qm {

void TFontResource::Initialize() {
  TImageResource::Initialize();
  symbols_ = CreateObject<TSymbolCollection>();
}

SymbolPtr TFontResource::GetSymbol(std::u32string_view text) {
  if (text.empty()) return nullptr;
  // The lookup key is the character's code as decimal text: "A" is looked up as "65".
  return symbols_->GetSymbol(Variant(std::to_string(static_cast<std::uint32_t>(text.front()))));
}

void TFontResource::LoadData(const HierStoragePtr& storage) {
  TImageResource::LoadData(storage);
  symbols_->Clear();
  LoadPersistentFromChild(symbols_, storage, "symbols");
  // Reset before taking the maximum, so a reload with smaller glyphs can lower it. Heights 12, 18
  // and 15 give 18.
  line_height_ = 0;
  for (int i = 0; i < symbols_->GetCount(); ++i)
    if (const SymbolPtr symbol = symbols_->GetSymbol(i))
      line_height_ = std::max(line_height_, symbol->GetHeight());
}

void TFontResource::SaveData(const HierStoragePtr& storage) {
  TImageResource::SaveData(storage);
  SavePersistentToChild(symbols_, storage, "symbols");
}

void TFontSubstituteResource::SetOwner(IResourceOwner* owner) {
  TResource::SetOwner(owner);
  // Dropped before the nil check, so taking the owner away also lets go of the fonts found through
  // it.
  fonts_.clear();
  current_.reset();
  if (owner == nullptr) return;
  for (const std::string& piece : SplitOutsideBraces(font_names_, ',')) {
    // A name that is not found, or that belongs to a resource other than a font, is left out and
    // the chain goes on without it.
    if (auto font = std::dynamic_pointer_cast<IFontResource>(owner->GetResource(TrimBlanks(piece))))
      fonts_.push_back(std::move(font));
  }
}

void TFontSubstituteResource::Release() {
  fonts_.clear();
  current_.reset();
  TResource::Release();
}

int TFontSubstituteResource::GetWidth() { return current_ ? current_->GetWidth() : 0; }

int TFontSubstituteResource::GetHeight() { return current_ ? current_->GetHeight() : 0; }

std::shared_ptr<ISurface> TFontSubstituteResource::GetSurface() {
  return current_ ? current_->GetSurface() : nullptr;
}

int TFontSubstituteResource::GetLineHeight() {
  int height = 0;
  for (const FontResourcePtr& font : fonts_) height = std::max(height, font->GetLineHeight());
  return height;
}

SymbolPtr TFontSubstituteResource::GetSymbol(std::u32string_view text) {
  for (const FontResourcePtr& font : fonts_) {
    // Set before the lookup, so current_ is the font that supplied the glyph, or the last listed
    // one when none has it. The sheet and sizes then come from that font.
    current_ = font;
    if (SymbolPtr symbol = font->GetSymbol(text)) return symbol;
  }
  return nullptr;
}

void TFontSubstituteResource::LoadData(const HierStoragePtr& storage) {
  TResource::LoadData(storage);
  font_names_ = ReadStorageString(storage, "fonts", "");
}

void TFontSubstituteResource::SaveData(const HierStoragePtr& storage) {
  TResource::SaveData(storage);
  WriteStorageString(storage, "fonts", font_names_, !font_names_.empty());
}

}  // namespace qm
