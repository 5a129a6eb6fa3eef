/*
 * Tests the list box's row model by itself, with no widget, screen or font. It covers the
 * selection, the scroll position, navigation keys, and how rows are found by name or index. Most
 * cases start from the Rows helper, change the model and read back the indices; the selection and
 * the top row are kept apart, so each is checked on its own.
 */
#include "widgets/controls/list_box_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Row i has the text "row i" and the name "ri", so a test can tell from either one which row it
// got. The visible count is set before rows are added.
TListBoxRows Rows(int count, int visible = 5) {
  TListBoxRows rows;
  rows.SetVisibleRows(visible);
  for (int i = 0; i < count; ++i) rows.Add("row " + std::to_string(i), "r" + std::to_string(i));
  return rows;
}

TEST(ListBoxRows, DownPastTheLastVisibleRowScrollsByOne) {
  TListBoxRows rows = Rows(10);
  rows.SetItemIndex(4);
  EXPECT_TRUE(rows.NavigationKey(40));
  EXPECT_EQ(rows.ItemIndex(), 5);
  EXPECT_EQ(rows.TopIndex(), 1);
  EXPECT_TRUE(rows.CanScrollUp());
  EXPECT_TRUE(rows.CanScrollDown());
  EXPECT_TRUE(rows.NavigationKey(35));
  EXPECT_EQ(rows.ItemIndex(), 9);
  EXPECT_EQ(rows.TopIndex(), 5);
  EXPECT_FALSE(rows.CanScrollDown());
  // A key the model knows still returns false when the selection cannot move, here at the last row
  // and below at the first. Key 37 returns false because it is no list key.
  EXPECT_FALSE(rows.NavigationKey(40));
  EXPECT_TRUE(rows.NavigationKey(36));
  EXPECT_EQ(rows.TopIndex(), 0);
  EXPECT_FALSE(rows.NavigationKey(38));
  EXPECT_FALSE(rows.NavigationKey(37));
}

TEST(ListBoxRows, DeletingKeepsTheSelectionOnARowThatExists) {
  struct Case {
    const char* what;
    int count;
    int selected;
    Variant key;
    int selected_after;
    int count_after;
  };
  // Keys come as names, as integer indices and once as a floating-point number, which matches
  // nothing. Deleting the selected middle row keeps index 2, so the following row becomes
  // selected; deleting the selected last row steps back from 4 to 3, and deleting the only row
  // gives -1.
  const std::vector<Case> cases = {
      {"a row before the selection", 5, 3, Variant("r1"), 2, 4},
      {"a row after the selection", 5, 1, Variant(3), 1, 4},
      {"the selected row in the middle", 5, 2, Variant("r2"), 2, 4},
      {"the selected last row", 5, 4, Variant(4), 3, 4},
      {"the only row", 1, 0, Variant("r0"), -1, 0},
      {"a missing name", 3, 1, Variant("nobody"), 1, 3},
      {"an index past the end", 3, 1, Variant(7), 1, 3},
      {"a key of no usable kind", 3, 1, Variant(1.0), 1, 3},
  };
  // Each case builds its own model, so no deletion carries over into the next.
  for (const Case& c : cases) {
    TListBoxRows rows = Rows(c.count);
    rows.SetItemIndex(c.selected);
    rows.Delete(c.key);
    EXPECT_EQ(rows.ItemIndex(), c.selected_after) << c.what;
    EXPECT_EQ(rows.Count(), c.count_after) << c.what;
  }
}

TEST(ListBoxRows, TheSelectedRowKeepsItsTextWhenARowBeforeItGoes) {
  TListBoxRows rows = Rows(4);
  rows.SetItemIndex(2);
  // The selected index drops from 2 to 1, which is where "row 2" now stands.
  rows.Delete(Variant(0));
  EXPECT_EQ(rows.ItemAt(rows.ItemIndex()), "row 2");
}

TEST(ListBoxRows, ClearLeavesNoSelectionUntilARowIsChosen) {
  TListBoxRows rows = Rows(3);
  rows.Clear();
  rows.Add("new", "");
  EXPECT_EQ(rows.ItemIndex(), -1);
  // False covers two cases: an index with no row, as here, and an index that is already selected,
  // as in the last line.
  EXPECT_FALSE(rows.SetItemIndex(1));
  EXPECT_TRUE(rows.SetItemIndex(0));
  EXPECT_FALSE(rows.SetItemIndex(0));
}

TEST(ListBoxRows, NamesAreUniqueAndAutomaticWhenEmpty) {
  TListBoxRows rows;
  EXPECT_TRUE(rows.Add("one", "x"));
  // "X" collides with "x" because case is ignored, and the refused row is not stored: the count
  // below is 2 after three calls.
  EXPECT_FALSE(rows.Add("two", "X"));
  EXPECT_TRUE(rows.Add("three", ""));
  EXPECT_EQ(rows.Count(), 2);
  EXPECT_EQ(rows.Item(Variant("x")), "one");
  EXPECT_EQ(rows.Item(Variant(1)), "three");
  EXPECT_EQ(rows.Item(Variant(5)), "");
}

TEST(ListBoxRows, TheTopRowComesBackWhenRowsBelowItGo) {
  TListBoxRows rows = Rows(10);
  rows.SetTopIndex(5);
  // Deletes from the end, 9 down to 6, so that each index still names a row when its turn comes.
  for (int i = 0; i < 4; ++i) rows.Delete(Variant(9 - i));
  rows.ClampTopIndex();
  // Six rows are left and five fit, so the top falls from 5 to 6 - 5 = 1. LastShown is inclusive:
  // rows 1 to 5 are on show.
  EXPECT_EQ(rows.TopIndex(), 1);
  EXPECT_EQ(rows.FirstShown(), 1);
  EXPECT_EQ(rows.LastShown(), 5);
}

}  // namespace
}  // namespace qm
