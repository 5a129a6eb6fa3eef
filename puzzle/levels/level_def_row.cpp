/*
 * Stores a picture as named rows of one-byte cells and decodes each byte into an empty or coloured
 * cell. Loading narrows the text to the ANSI code page, and saving converts it back to UTF-8.
 * Decoding is separate from storage, so a row keeps its characters exactly as narrowed.
 */
#include "puzzle/levels/level_def_row.h"

#include "engine/objects/storage_values.h"
#include "engine/storage/text_encoding.h"

namespace qm {

TLevelCell DecodeLevelCell(char cell) {
  if (cell == '0') return {};
  if (cell >= '1' && cell <= '9') return {true, std::string(1, cell)};
  // Letters continue the digits in either case: 'b' gives 10 + 1, the code "11", while 'g' falls
  // through to the last line and keeps the code "g".
  if (cell >= 'a' && cell <= 'f') return {true, std::to_string(10 + (cell - 'a'))};
  if (cell >= 'A' && cell <= 'F') return {true, std::to_string(10 + (cell - 'A'))};
  return {true, std::string(1, cell)};
}

void TLevelDefRow::Initialize() {
  TPersistObject::Initialize();
  SetTagName("row");
}

void TLevelDefRow::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  cells_ = WideToAnsiText(ReadStorageText(storage, "cells", ""));
}

void TLevelDefRow::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  // The cells are single bytes of the ANSI code page; the document holds UTF-8.
  WriteStorageString(storage, "cells", CodePageToUtf8(cells_, kAnsiCodePage));
}

void TLevelDefRowCollection::Initialize() {
  TStaticCreationPersistItemCollection::Initialize();
  SetTagNames("rows", "row");
  SetItemClass<TLevelDefRow>();
}

LevelDefRowPtr TLevelDefRowCollection::GetRow(const Variant& key) const {
  return Items().GetItemAs<ILevelDefRow>(key);
}

void TLevelDefRowCollection::AddRow(const LevelDefRowPtr& row) {
  if (row) Items().Add(row, false, -1, row->GetName());
}

void TLevelDefRowCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // A null from the cast is ignored by AddRow.
  AddRow(std::dynamic_pointer_cast<ILevelDefRow>(item));
}

}  // namespace qm
