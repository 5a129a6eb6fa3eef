/*
 * Drives a whole list box on a small screen: keys, clicks on rows and scroll buttons, item calls,
 * and the pixels that result. The fixture loads the control from XML with a text template, a
 * content box, a selection background and two buttons, then fills it with rows of one letter.
 * Input goes through the screen, and the tests compare the selection, the top row and the events
 * the screen recorded. Drawing tests run a frame first and then read pixels at positions worked
 * out from the layout.
 */
#include "widgets/controls/list_box_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/control_events.h"

namespace qm::testing {
namespace {

using platform::WM_KEYDOWN;
using platform::WM_LBUTTONDBLCLK;
using platform::WM_LBUTTONDOWN;
using platform::WM_LBUTTONUP;

// Both values repeat the color and selectedcolor attributes that ListBox() writes into its XML.
constexpr std::uint32_t kRowColor = 0xFF80C0FF;
constexpr std::uint32_t kSelectedColor = 0xFFFFE040;

class ListBoxControlTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    SetScreenSize(80, 64);
    AddTestFont(*engine_, "font", "glyph_width=\"6\" glyph_height=\"8\" codes=\"abcdefghijklmnopqrstuvwxyz ZU\xC3\xAB\xC3\xBC\"");
  }

  // Rows of 10 pixels in a 60 x 50 list box at (4, 4): five visible; the content starts at
  // (2, 3); the scroll buttons sit on the right.
  std::shared_ptr<TListBoxControl> ListBox(int rows, const char* draw_mode = "fillcolor") {
    const std::string button_attributes = R"(visible="yes" mousestop="yes" enabled="yes" width="8" height="8" anchor_left="62")";
    // The content box is 52 pixels high, room for five rows of 10 with 2 to spare. The pixel and
    // click positions in the tests are built from the anchors given here, so moving a part means
    // changing those sums too.
    Load(RootXml(ControlXml(
        "ListBoxControl", "list",
        R"(anchor_left="4" anchor_top="4" width="72" height="56" tabstop="yes" rowheight="10" color="$FF80C0FF" selectedcolor="$FFFFE040")",
        TextXml("text", std::string(R"(width="56" height="10" drawmode=")") + draw_mode + "\"") +
            BoxXml("image_contentbox", "$FF202020", R"(anchor_left="2" anchor_top="3" width="58" height="52")") +
            BoxXml("image_selectedbackground", "$FF600060", R"(visible="no" width="58" height="10")") +
            R"(<widget type="ButtonControl" name="button_up" anchor_top="3" )" + button_attributes +
            "><widgets>" + BoxXml("image_normal", "$FFA0A0A0", R"(width="8" height="8")") + "</widgets></widget>" +
            R"(<widget type="ButtonControl" name="button_down" anchor_top="47" )" + button_attributes +
            "><widgets>" + BoxXml("image_normal", "$FFA0A0A0", R"(width="8" height="8")") + "</widgets></widget>")));
    const auto list = FindAs<TListBoxControl>("list");
    // Row i shows the letter 'a' + i, which stays within the test font's letters for up to 26
    // rows.
    for (int i = 0; i < rows; ++i) list->AddItem(std::string(1, static_cast<char>('a' + i)), "");
    return list;
  }

  bool UpEnabled() { return Find("list/button_up")->IsEnabled(); }
  bool DownEnabled() { return Find("list/button_down")->IsEnabled(); }
  void Click(int x, int y) {
    Mouse(WM_LBUTTONDOWN, x, y);
    Mouse(WM_LBUTTONUP, x, y);
  }
};

TEST_F(ListBoxControlTest, KeysMoveTheSelectionAndScrollItIntoView) {
  const auto list = ListBox(10);
  // The list gets the focus first so that the keys sent below reach it.
  screen_->SetFocus(list);
  list->SetItemIndex(4);
  EXPECT_TRUE(screen_->events.empty()) << "setting the index reports nothing";
  EXPECT_TRUE(Key(WM_KEYDOWN, 40));
  EXPECT_EQ(list->GetItemIndex(), 5);
  // Rows 0 to 4 were showing; bringing row 5 into view with five visible rows makes the top 5 - 4
  // = 1.
  EXPECT_EQ(list->Rows().TopIndex(), 1);
  EXPECT_TRUE(UpEnabled());
  EXPECT_TRUE(DownEnabled());
  EXPECT_TRUE(Key(WM_KEYDOWN, 35));
  // End selects row 9, and the top stops at 10 - 5 = 5, the last position that still fills the
  // box.
  EXPECT_EQ(list->Rows().TopIndex(), 5);
  EXPECT_FALSE(DownEnabled());
  EXPECT_FALSE(Key(WM_KEYDOWN, 40)) << "already at the last row";
  EXPECT_FALSE(Key(WM_KEYDOWN, 39)) << "not a list key";
  // Only the two keys that moved the selection are reported; the two refused keys add no event.
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>(2, {"list", evListBoxSelect})));
}

TEST_F(ListBoxControlTest, TheScrollButtonsScrollAndReportToTheListBoxOnly) {
  const auto list = ListBox(7);
  EXPECT_FALSE(UpEnabled());
  EXPECT_TRUE(DownEnabled());
  // Each term has its part: the list box's origin, the button's anchor, and 2 pixels to land
  // inside the 8 x 8 button. With seven rows and five visible, the top can go no further than 2.
  Click(4 + 62 + 2, 4 + 47 + 2);
  EXPECT_EQ(list->Rows().TopIndex(), 1);
  EXPECT_TRUE(UpEnabled());
  Click(4 + 62 + 2, 4 + 47 + 2);
  EXPECT_EQ(list->Rows().TopIndex(), 2);
  EXPECT_FALSE(DownEnabled()) << "the last row is visible";
  Click(4 + 62 + 2, 4 + 3 + 2);
  EXPECT_EQ(list->Rows().TopIndex(), 1);
  // The buttons' own clicks end at the list box, and scrolling alone is no selection, so the
  // screen hears nothing.
  EXPECT_TRUE(screen_->events.empty());
}

TEST_F(ListBoxControlTest, ReleasesSelectAndDoubleClicksReport) {
  const auto list = ListBox(3);
  // Row 2 starts 3 + 20 pixels below the list box's top.
  Click(10, 4 + 3 + 25);
  // The release was 25 pixels into the content, and 25 / 10 gives row 2.
  EXPECT_EQ(list->GetItemIndex(), 2);
  EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 10, 4 + 3 + 5));
  EXPECT_EQ(list->GetItemIndex(), 2) << "a double click does not select";
  // 45 pixels down would be row 4 of a list with three rows. The selection stays, yet the release
  // is still reported: it accounts for the last of the three events below.
  Click(10, 4 + 3 + 45);
  EXPECT_EQ(list->GetItemIndex(), 2) << "below the last row: no such row, the selection stays";
  // The content begins at x = 4 + 2 = 6, so x = 5 is on the list box but outside its rows, and the
  // release is not taken.
  EXPECT_FALSE(Mouse(WM_LBUTTONUP, 5, 4 + 3 + 5)) << "left of the content";
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>{{"list", evListBoxSelect},
                                                          {"list", evListBoxDoubleClick},
                                                          {"list", evListBoxSelect}}));
}

TEST_F(ListBoxControlTest, ClearLeavesNoSelectionAndDeletingAMissingRowDoesNothing) {
  const auto list = ListBox(3);
  list->AddItem("x", "named");
  list->DeleteItem(Variant("nobody"));
  EXPECT_EQ(list->GetItem(Variant(3)), "x");
  // Names match without regard to case. Reading index 3 afterwards gives an empty string, as only
  // rows 0 to 2 are left.
  list->DeleteItem(Variant("NAMED"));
  EXPECT_EQ(list->GetItem(Variant(3)), "");
  list->Clear();
  EXPECT_EQ(list->AddItem("again", ""), "again");
  // Adding a row to an emptied list does not select it.
  EXPECT_EQ(list->GetItemIndex(), -1);
}

TEST_F(ListBoxControlTest, RowsRedrawInTheirColourWhenTheSelectionMoves) {
  const auto list = ListBox(3);
  list->SetItemIndex(1);
  Frame();
  // Row i's first glyph has its opaque corner at (4 + 2, 4 + 3 + 10 i).
  EXPECT_EQ(Pixel(6, 7), OverBackground(kRowColor));
  EXPECT_EQ(Pixel(6, 17), OverBackground(kSelectedColor));
  list->SetItemIndex(0);
  Frame();
  EXPECT_EQ(Pixel(6, 7), OverBackground(kSelectedColor));
  EXPECT_EQ(Pixel(6, 17), OverBackground(kRowColor));
  // Deleting the selected row 0 leaves b and c, and the selection stays at index 0. The added row
  // then takes index 2, where the one-letter row c was drawn before.
  list->DeleteItem(Variant(0));
  list->AddItem("zz", "");
  Frame();
  // Glyphs are 6 pixels wide, so x = 12 is the second letter. Only "zz" has one, which means a
  // picture left over from the old third row would fail here.
  EXPECT_EQ(Pixel(6 + 6, 7 + 20), OverBackground(kRowColor)) << "the new last row's second letter shows";
  ExpectFullRedrawEqual();
}

TEST_F(ListBoxControlTest, AKeptRowPictureLooksLikeTheTemplateDrawnInPlace) {
  const auto list = ListBox(0);
  list->AddItem("ab", "");
  list->AddItem("c", "");
  list->SetItemIndex(1);
  Frame();
  // The template itself, in the row colour, over the content box's colour.
  const SurfacePtr direct = CreateObject<TSurface>();
  // The expected image starts as a copy of the screen, so that only the area of row 0 has to be
  // rebuilt by hand.
  direct->SetSize(80, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 80; ++x) direct->SetPixel(x, y, ScreenSurface()->GetPixel(x, y));
  // Wipes row 0, 56 x 10 pixels from (6, 7), back to the content box's colour before the template
  // is drawn over it. Row 1 is the selected one, so no selection background belongs here.
  for (int y = 7; y < 17; ++y)
    for (int x = 6; x < 62; ++x) direct->SetPixel(x, y, 0xFF202020);
  const WidgetPtr text = Find("list/text");
  // The template is drawn outside the list box here, so it needs the row colour and text set by
  // hand.
  text->SetProperty("fillcolor", "$FF80C0FF");
  std::dynamic_pointer_cast<ITextWidget>(text)->SetUntranslatedText("ab");
  text->Draw(direct, 6, 7);
  for (int y = 7; y < 17; ++y) {
    for (int x = 6; x < 62; ++x) ASSERT_EQ(Pixel(x, y), direct->GetPixel(x, y)) << x << "," << y;
  }
}

TEST_F(ListBoxControlTest, Utf8RowsShowTheirCharacters) {
  // The glyphs' own marks show which character each one is.
  const auto list = ListBox(0, "copyrect");
  list->AddItem("Zo\xC3\xAB", "");
  // The literal is split because b and e are hex digits: written in one piece, the escape \xBC
  // would swallow them.
  list->AddItem("\xC3\xBC" "ber", "");
  list->AddItem("%thousand_separator%", "");
  list->SetItemIndex(1);
  Frame();
  ExpectPicture("list_box/utf8_rows");
}

}  // namespace
}  // namespace qm::testing
