/*
 * Loads grid definitions and tips from XML text and checks how the two collections look up their
 * entries. Both answer by index or by name, and a name that is not in the list gives null.
 */
#include "puzzle/levels/grid_def.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/xml_storage.h"
#include "puzzle/levels/tip_def.h"

namespace qm {
namespace {

TEST(GridDefTest, GridsAreFoundByPictureSize) {
  auto grids = CreateObject<TGridDefCollection>();
  grids->Load(LoadStorageFromText(R"(<grids>
      <grid name="10_15"><properties><param name="start_x" value="120"/><param name="regular_shift" value="24"/></properties></grid>
      <grid name="5_5"><properties><param name="start_x" value="200"/></properties></grid>
    </grids>)"));
  ASSERT_EQ(grids->GetCount(), 2);
  const GridDefPtr wide = grids->GetGridDef("10_15");
  // The tests stop here on null, since the lines below dereference the result.
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->GetProperty("start_x").AsString(), "120");
  // This grid has no "fivefold_shift", so the default passed in comes back.
  EXPECT_EQ(wide->GetPropertyDef("fivefold_shift", 0).AsInt(), 0);
  EXPECT_EQ(grids->GetGridDef(1)->GetProperty("start_x").AsString(), "200");
  // The two numbers are not interchangeable: "10_15" is in the list, "15_10" is not.
  EXPECT_EQ(grids->GetGridDef("15_10"), nullptr);
}

TEST(GridDefTest, TipsKeepTheirTextAndWeight) {
  auto tips = CreateObject<TQuillamoreTipDefCollection>();
  tips->Load(LoadStorageFromText(R"(<tips>
      <tip name="corners"><properties><param name="text" value="Start from the corners."/><param name="probability" value="2"/></properties></tip>
      <tip name="count"><properties><param name="text" value="Count the clues."/></properties></tip>
    </tips>)"));
  ASSERT_EQ(tips->GetCount(), 2);
  // The tip is stored as "corners", so the lookup ignores letter case.
  EXPECT_EQ(tips->GetTipDef("CORNERS")->GetProperty("probability").AsString(), "2");
  EXPECT_EQ(tips->GetTipDef(1)->GetProperty("text").AsString(), "Count the clues.");
  EXPECT_EQ(tips->GetTipDef("none"), nullptr);
}

}  // namespace
}  // namespace qm
