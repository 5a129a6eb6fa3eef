/*
 * Checks the path from a row's "cells" text to decoded cells. Loading expands language keys and
 * narrows the text to one byte per character, and DecodeLevelCell then turns each byte into a
 * filled flag and a clue text. The last test covers the collection that keeps the rows in order.
 */
#include "puzzle/levels/level_def_row.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/xml_storage.h"
#include "engine/text/language.h"

namespace qm {
namespace {

TEST(LevelDefRowTest, EachCharacterDecodesToItsCell) {
  struct Case {
    char cell;
    TLevelCell expected;
  };
  // Only '0' gives an unfilled cell. Hexadecimal letters of either case become decimal text, so
  // 'f' gives "15", while a character beyond them, such as 'g', is filled and keeps itself as its
  // text.
  const Case cases[] = {
      {'0', {false, ""}}, {'1', {true, "1"}},  {'9', {true, "9"}},  {'a', {true, "10"}},
      {'f', {true, "15"}}, {'A', {true, "10"}}, {'F', {true, "15"}}, {'g', {true, "g"}},
      {'G', {true, "G"}},  {' ', {true, " "}},  {'#', {true, "#"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeLevelCell(c.cell), c.expected) << "character '" << c.cell << "'";
  }
}

TEST(LevelDefRowTest, ALoadedRowDecodesLeftToRight) {
  auto row = CreateObject<TLevelDefRow>();
  row->Load(LoadStorageFromText(R"(<row name="r0" cells="0a1F"/>)"));
  std::vector<TLevelCell> cells;
  for (const char cell : row->GetCells()) cells.push_back(DecodeLevelCell(cell));
  EXPECT_EQ(cells, (std::vector<TLevelCell>{{false, ""}, {true, "10"}, {true, "1"}, {true, "15"}}));
}

TEST(LevelDefRowTest, CellsAreExpandedThenNarrowedToOneBytePerCharacter) {
  // The macro must be set before the rows are loaded, because the key is expanded during Load.
  SetLanguageMacro("row_test_half", "0a");
  struct Case {
    const char* what;
    const char* cells;
    std::string expected;
  };
  // The two bytes C3 A9 are one UTF-8 letter and become the single byte E9; the three bytes E2 86
  // 92 become one '?'. The literals are split before "0" because a hex escape would otherwise take
  // that digit as part of itself.
  const Case cases[] = {
      {"plain", "0a1F", "0a1F"},
      {"language key", "%row_test_half%1F", "0a1F"},
      {"doubled percent", "1%%0", "1%0"},
      {"letter of the code page", "1\xC3\xA9" "0", "1\xE9" "0"},
      {"character outside the code page", "1\xE2\x86\x92" "0", "1?0"},
      {"missing", nullptr, ""},
  };
  for (const Case& c : cases) {
    // A null text leaves the attribute out altogether, which must read as an empty row.
    const std::string element =
        c.cells ? std::string("<row name=\"r0\" cells=\"") + c.cells + "\"/>" : "<row name=\"r0\"/>";
    auto row = CreateObject<TLevelDefRow>();
    row->Load(LoadStorageFromText(element));
    EXPECT_EQ(row->GetName(), "r0") << c.what;
    EXPECT_EQ(row->GetCells(), c.expected) << c.what;
  }
}

TEST(LevelDefRowTest, RowsKeepFileOrderAndAreFoundByIndexOrName) {
  auto rows = CreateObject<TLevelDefRowCollection>();
  rows->Load(LoadStorageFromText(R"(<rows>
      <row name="r0" cells="010"/>
      <row name="r1" cells="111"/>
      <row name="R0" cells="000"/>
      <row name="r2" cells="101"/>
    </rows>)"));
  // "R0" counts as a repeat of "r0", so "r2" moves up to index 2.
  ASSERT_EQ(rows->GetCount(), 3);  // a repeated name is not added
  EXPECT_EQ(rows->GetRow(0)->GetCells(), "010");
  EXPECT_EQ(rows->GetRow(2)->GetName(), "r2");
  EXPECT_EQ(rows->GetRow("R1")->GetCells(), "111");
  EXPECT_EQ(rows->GetRow(3), nullptr);
  EXPECT_EQ(rows->GetRow("r3"), nullptr);
}

}  // namespace
}  // namespace qm
