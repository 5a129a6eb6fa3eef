/*
 * Reads and writes the glyphs of a bitmap font and keeps them in a table keyed by their scancode
 * text. A glyph's name is that text, and its numeric code is parsed from it on loading. Loaded
 * items reach the table through AddSymbol, which reads the name as the key, so a glyph must have
 * its name before it is added.
 */
#include "engine/resource/symbol.h"

#include <charconv>

#include "engine/objects/storage_values.h"

namespace qm {
namespace {

// Accepts the text only when the whole of it is a number that fits an int: "65" gives 65, while
// "65a", " 65", "+65" and "" give nothing.
std::optional<int> ParseDecimal(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

void TSymbol::Initialize() {
  TPersistObject::Initialize();
  SetTagName("symbol");
}

void TSymbol::LoadData(const HierStoragePtr& storage) {
  const std::string scancode = ReadStorageString(storage, "scancode", "");
  SetName(scancode);
  const std::optional<int> code = ParseDecimal(scancode);
  code_ = code.value_or(0);
  // The rectangle and the spacings keep the values they had before the call.
  if (!code) return;
  const int left = ReadStorageInt(storage, "left", 0);
  const int top = ReadStorageInt(storage, "top", 0);
  // Storage holds a size, the rectangle holds edges: left 10 with width 8 gives Right 18.
  rect_ = TRect{left, top, left + ReadStorageInt(storage, "width", 0),
                top + ReadStorageInt(storage, "height", 0)};
  left_space_ = ReadStorageInt(storage, "wleft", 0);
  right_space_ = ReadStorageInt(storage, "wright", 0);
}

void TSymbol::SaveData(const HierStoragePtr& storage) {
  WriteStorageString(storage, "scancode", GetName());
  // The flag is false for zero, which is what LoadData assumes for an absent key.
  WriteStorageInt(storage, "left", rect_.Left, rect_.Left != 0);
  WriteStorageInt(storage, "top", rect_.Top, rect_.Top != 0);
  WriteStorageInt(storage, "width", GetWidth());
  WriteStorageInt(storage, "height", GetHeight());
  WriteStorageInt(storage, "wleft", left_space_, left_space_ != 0);
  WriteStorageInt(storage, "wright", right_space_, right_space_ != 0);
}

void TSymbolCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("symbols", "symbol");
  SetItemClass<TSymbol>();
}

SymbolPtr TSymbolCollection::GetSymbol(const Variant& key) const {
  return Items().GetItemAs<ISymbol>(key);
}

bool TSymbolCollection::AddSymbol(const SymbolPtr& symbol) {
  // The null test comes first because the key is read from the symbol itself.
  return symbol && Items().Add(symbol, false, -1, symbol->GetName());
}

void TSymbolCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item of another type casts to null, which AddSymbol refuses; the result is dropped, so a
  // refused item goes unreported.
  AddSymbol(std::dynamic_pointer_cast<ISymbol>(item));
}

}  // namespace qm
