/*
 * Drives the edit box as a user would, by key and character messages sent through the screen, and
 * compares the stored text, the text widget, the caret index and the position of the cursor
 * widget. Edit() builds and focuses the box, and Type() feeds it characters. The fixture's font
 * takes part in the results: it decides which characters are accepted, and its 10-pixel glyphs
 * give the cursor positions.
 */
#include "widgets/controls/edit_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/xml_storage.h"
#include "engine/text/language.h"
#include "platform/messages.h"
#include "tests/widgets/controls/control_test_xml.h"
#include "tests/widgets/test_resources.h"
#include "tests/widgets/widget_test_support.h"
#include "widgets/control_events.h"

namespace qm::testing {
namespace {

using platform::WM_CHAR;
using platform::WM_KEYDOWN;

// The font draws 10 x 12 boxes for the printable ASCII characters and a few accented
// letters, nothing else.
class EditControlTest : public WidgetScreenTest {
 protected:
  void SetUp() override {
    WidgetScreenTest::SetUp();
    SetScreenSize(96, 32);
    // The font is added before any box is loaded, because TextXml refers to it by the name "font".
    AddTestFont(*engine_, "font",
                "codes=\" !%_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xC3\xA9\xC3\x89\xC3\xAB\"");
  }

  // A focused edit box: text at (4, 10) in a 60-wide field, the cursor 2 above the text.
  std::shared_ptr<TEditControl> Edit(const std::string& attributes, const char* align = "left", bool focus = true) {
    const WidgetPtr edit = Load(ControlXml(
        "EditControl", "edit", R"(anchor_left="10" anchor_top="4" width="70" height="20" tabstop="yes" )" + attributes,
        TextXml("text", std::string(R"(visible="yes" anchor_left="4" anchor_top="10" width="60" height="12" textalign=")") +
                            align + "\"") +
            BoxXml("cursor", "$FFFFFF00", R"(anchor_left="4" anchor_top="8" width="2" height="16")")));
    // Focus is given by default because keys reach only a focused box; a test of the unfocused
    // look passes false.
    if (focus) screen_->SetFocus(edit);
    return std::dynamic_pointer_cast<TEditControl>(edit);
  }

  // Sends one WM_CHAR per code point and ignores the results, so a refused character does not stop
  // the rest.
  void Type(std::u32string_view text) {
    for (const char32_t c : text) Key(WM_CHAR, c);
  }

  // What the text widget displays, which the tests compare separately from the text the control
  // stores.
  std::string Shown() { return Find("text")->GetProperty("text").AsString(); }
  double CursorLeft() { return Find("cursor")->GetAnchorLeft(); }
};

TEST_F(EditControlTest, EditingKeysMoveTheCaretWithinTheText) {
  const auto edit = Edit(R"(value="abc")");
  ASSERT_EQ(edit->Edit().Caret(), 3);
  struct Step {
    std::uint32_t message;
    std::uintptr_t key;
    int caret;
    const char* text;
  };
  // The steps form a chain: each starts from the caret and text the one before left, so their
  // order cannot be changed freely.
  const std::vector<Step> steps = {
      {WM_KEYDOWN, 36, 0, "abc"},  // Home
      {WM_KEYDOWN, 37, 0, "abc"},  // Left at the start
      {WM_CHAR, 8, 0, "abc"},      // Backspace at the start
      {WM_KEYDOWN, 39, 1, "abc"},  // Right
      {WM_KEYDOWN, 35, 3, "abc"},  // End
      {WM_KEYDOWN, 39, 3, "abc"},  // Right at the end
      {WM_KEYDOWN, 37, 2, "abc"},  // Left
      {WM_CHAR, 8, 1, "ac"},       // Backspace
      {WM_CHAR, 'x', 2, "axc"},
  };
  for (const Step& step : steps) {
    // The key counts as handled even when it changes nothing, as with Left at the start or
    // Backspace on nothing.
    EXPECT_TRUE(Key(step.message, step.key));
    EXPECT_EQ(edit->Edit().Caret(), step.caret) << step.key;
    EXPECT_EQ(Shown(), step.text) << step.key;
  }
  EXPECT_FALSE(Key(WM_KEYDOWN, 38)) << "other keys are not the edit box's";
  screen_->KillFocus();
  EXPECT_FALSE(Key(WM_CHAR, 'q'));
  EXPECT_EQ(edit->GetText(), "axc") << "keys reach only a focused edit box";
}

TEST_F(EditControlTest, RefusedCharactersAreStillReported) {
  const auto edit = Edit(R"(value="ab" max="3")");
  Type(U"c");
  Type(U"d");
  EXPECT_EQ(edit->GetText(), "abc") << "a fourth character is refused";
  // Setting the text from code adds no event: the three expected below come from c, d and the
  // Cyrillic letter, two of them refused.
  edit->SetText("a");
  Type(U"\u0434");
  EXPECT_EQ(edit->GetText(), "a") << "a character the font cannot draw is refused";
  EXPECT_EQ(screen_->events, (std::vector<TRecordedEvent>(3, {"edit", evEditChanged})));
}

TEST_F(EditControlTest, CapitalizeStoresTheUpperCaseLetter) {
  const auto edit = Edit(R"(capitalize="yes")");
  // The accented letter is stored as its capital U+00C9, two bytes in UTF-8, and the exclamation
  // mark, having no case, stays.
  Type(U"a\u00E9!");
  EXPECT_EQ(edit->GetText(), "A\xC3\x89!");
}

TEST_F(EditControlTest, AShorterValuePutsTheCaretAtTheStart) {
  const auto edit = Edit(R"(value="abcdef")");
  // The caret stood at 6, beyond the two new characters, so it goes to 0 and the z typed next
  // lands in front.
  edit->SetProperty("value", "xy");
  EXPECT_EQ(edit->Edit().Caret(), 0);
  Type(U"z");
  EXPECT_EQ(edit->GetProperty("text_utf8").AsString(), "zxy");
}

TEST_F(EditControlTest, TheCursorSitsAfterTheCharacterBeforeTheCaret) {
  struct Case {
    const char* what;
    const char* align;
    const char* value;
    int home_presses_right;  // caret after Home and this many Right presses; -1 keeps it at the end
    double left;
    double top;
  };
  // Two glyphs are 20 wide. Left-aligned, the cursor is at 4 + 20 = 24. Centred, the text starts
  // at 4 + (60 - 20) / 2 = 24, so after one glyph it is at 34. Right-aligned, the text starts at 4
  // + 60 - 20 = 44, where a caret at the start puts it.
  const std::vector<Case> cases = {
      // The text widget's left is 4, the field 60 wide, glyphs 10 wide; the cursor keeps its
      // 2 pixels above the text and sits on the right edge of the character before the caret.
      {"empty, left", "left", "", -1, 4, 8},
      {"empty, centred", "center", "", -1, 34, 8},
      {"empty, right", "right", "", -1, 64, 8},
      {"after two characters", "left", "ab", -1, 24, 8},
      {"centred, after the first", "center", "ab", 1, 34, 8},
      {"right-aligned, caret at the start", "right", "ab", 0, 44, 8},
  };
  for (const Case& c : cases) {
    Edit(std::string("value=\"") + c.value + "\"", c.align);
    if (c.home_presses_right >= 0) {
      Key(WM_KEYDOWN, 36);
      for (int i = 0; i < c.home_presses_right; ++i) Key(WM_KEYDOWN, 39);
    }
    EXPECT_EQ(CursorLeft(), c.left) << c.what;
    EXPECT_EQ(Find("cursor")->GetAnchorTop(), c.top) << c.what;
  }
}

TEST_F(EditControlTest, TheCursorShowsOnlyWhileFocused) {
  const auto edit = Edit(R"(value="ab")", "left", false);
  EXPECT_FALSE(Find("cursor")->IsVisible());
  screen_->SetFocus(edit);
  EXPECT_TRUE(Find("cursor")->IsVisible());
  Frame();
  ExpectPicture("edit/focused_after_two_letters");
  screen_->KillFocus();
  EXPECT_FALSE(Find("cursor")->IsVisible());
  Frame();
  ExpectFullRedrawEqual();
}

TEST_F(EditControlTest, TheValueIsSavedAndLoadedAsUtf8) {
  const auto edit = Edit(R"(value="Zo&#xEB;")");
  EXPECT_EQ(edit->GetText(), "Zo\xC3\xAB");
  // Length counts characters, not bytes: the last letter takes two bytes in UTF-8 but counts once.
  EXPECT_EQ(edit->Edit().Length(), 3);
  const auto saved = CreateStorage("widget");
  ASSERT_TRUE(saved->SaveObject(*std::dynamic_pointer_cast<IPersistent>(edit)));
  // The saved XML builds a second box, so the value must survive both writing and reading.
  const std::string xml = std::dynamic_pointer_cast<IHierStorage>(saved)->ReadXml();
  const WidgetPtr again = CreateFromXml(xml);
  ASSERT_TRUE(again) << xml;
  EXPECT_EQ(again->GetProperty("value").AsString(), "Zo\xC3\xAB");
}

TEST_F(EditControlTest, TypedTextIsShownAsTypedWithoutMacros) {
  // With this macro defined, an expanded "%sep%" would show as a single comma, so the checks below
  // can tell the two apart.
  SetLanguageMacro("sep", ",");
  const auto edit = Edit("");
  Type(U"%sep%");
  EXPECT_EQ(edit->GetText(), "%sep%");
  EXPECT_EQ(Shown(), "%sep%");
  // Five glyphs of 10 after the left edge at 4 give 54; an expanded text would leave the cursor at
  // 14.
  EXPECT_EQ(CursorLeft(), 54) << "the caret follows all five typed characters";
  // The macro is set through a free function, not on the box, so the test overwrites it before it
  // ends.
  SetLanguageMacro("sep", "");
}

}  // namespace
}  // namespace qm::testing
