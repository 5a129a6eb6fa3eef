/*
 * Checks the small question dialogs: how parameters given to Show reach their text widgets, and
 * which result the main screen gets when a button closes them. Widgets outlive a showing, so text
 * from one showing can still be there at the next unless the screen resets it. GS_Question keeps
 * such text, while GS_QueryDeleteProfile empties its label.
 */
#include "shell/dialogs/query_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/shell/dialogs/dialog_test_support.h"

namespace qm::testing {
namespace {

using QueryDialogs = DialogFixture;

std::string TextOf(const WidgetPtr& widget) { return widget->GetProperty("text").AsString(); }

TEST_F(QueryDialogs, ShowParametersFillTheTextWidgetsTheyName) {
  StartDialogs();
  // Each parameter name is looked up as a widget name without regard to case, so TEXT_OTHER fills
  // text_other, and the number 12 arrives as the text "12". A name without a widget, such as
  // text_nowhere, is passed over and does not stop the showing.
  ASSERT_TRUE(Show("GS_Question", Params({{"text_question", Variant("Leave the map?")},
                                          {"text_nowhere", Variant("lost")},
                                          {"TEXT_OTHER", Variant(12)}})));
  EXPECT_EQ(TextOf(Widget<IWidget>("GS_Question", "text_question")), "Leave the map?");
  EXPECT_EQ(TextOf(Widget<IWidget>("GS_Question", "text_other")), "12") << "found as paths find widgets";
  BackToMain();
  ASSERT_TRUE(Show("GS_Question", Params({{"text_nowhere", Variant("lost")}})));
  EXPECT_EQ(TextOf(Widget<IWidget>("GS_Question", "text_question")), "Leave the map?") << "kept from before";
  EXPECT_EQ(Stack(), "main,GS_Question");
}

TEST_F(QueryDialogs, TheDeleteQuestionNamesThePlayerOrNobody) {
  StartDialogs();
  // Fetched once and read after both showings, which works because the screen keeps the same
  // widget.
  const WidgetPtr label = Widget<IWidget>("GS_QueryDeleteProfile", "label_user_profile_name");
  // The bytes C3 AB are one letter in UTF-8, so this also shows that text beyond ASCII arrives
  // unchanged.
  ASSERT_TRUE(Show("GS_QueryDeleteProfile", Params({{"user_name", Variant("Zo\xC3\xAB")}})));
  EXPECT_EQ(TextOf(label), "Zo\xC3\xAB");
  BackToMain();
  ASSERT_TRUE(Show("GS_QueryDeleteProfile"));
  EXPECT_EQ(TextOf(label), "") << "emptied at every showing";
}

TEST_F(QueryDialogs, TheResultNamesThePressedButton) {
  struct Case {
    const char* screen;
    const char* button;
    const char* received;
  };
  // GS_Question and GS_QueryDeleteProfile answer with the pressed button's name under "Button".
  // GS_SubmitError differs: OK gives ResubmitScore=yes, and cancel closes with no result, written
  // as "-".
  const Case cases[] = {
      {"GS_Question", "button_yes", "GS_Question:Button=button_yes"},
      {"GS_Question", "button_no", "GS_Question:Button=button_no"},
      {"GS_QueryDeleteProfile", "button_yes", "GS_QueryDeleteProfile:Button=button_yes"},
      {"GS_SubmitError", "button_ok", "GS_SubmitError:ResubmitScore=yes"},
      {"GS_SubmitError", "button_cancel", "GS_SubmitError:-"},
  };
  StartDialogs();
  for (const Case& c : cases) {
    const std::string what = std::string(c.screen) + " " + c.button;
    ASSERT_TRUE(Show(c.screen)) << what;
    ClickControl(c.button);
    EXPECT_EQ(Stack(), "main") << what;
    EXPECT_EQ(MainReceived(), c.received) << what;
    BackToMain();
  }
}

}  // namespace
}  // namespace qm::testing
