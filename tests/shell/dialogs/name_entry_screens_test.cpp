/*
 * Tests the two screens that ask for a player's name, running the same input through both and
 * comparing where each ends up. They share trimming, Enter, Esc and the "Necessary" parameter, but
 * differ on the name itself: the new user screen refuses an empty or taken one and opens a query
 * over itself, while the score screen passes it on. Outcomes are read as the stack of screens and
 * the text the main screen received.
 */
#include "shell/dialogs/name_entry_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/messages.h"
#include "tests/shell/dialogs/dialog_test_support.h"

namespace qm::testing {
namespace {

using NameEntryScreens = DialogFixture;

// One table for both screens: what is on show afterwards and what the main screen received.
TEST_F(NameEntryScreens, TrimRefuseAcceptAndCancel) {
  // When a name is refused the screen stays open under the query, so the stack has three entries
  // and nothing has been received.
  struct TOutcome {
    const char* stack;
    const char* received;
  };
  struct Case {
    const char* what;
    ParamCollectionPtr show_params;
    const char* typed;
    std::function<void(NameEntryScreens&)> act;
    TOutcome new_user;
    TOutcome submit_score;
  };
  const auto ok = [](NameEntryScreens& t) { t.ClickControl("button_ok"); };
  const auto cancel = [](NameEntryScreens& t) { t.ClickControl("button_cancel"); };
  const auto enter = [](NameEntryScreens& t) { t.KeyDown(platform::VK_RETURN); };
  const auto escape = [](NameEntryScreens& t) { t.KeyDown(platform::VK_ESCAPE); };
  // Blanks are cut before the name is judged, so "   " counts as empty, and "bob" clashes with the
  // player "Bob" whatever the case. The control characters case strips tab, 0x01, 0x7F and newline
  // from the ends but keeps the two bytes 0xC3 0xAB, which belong to the name.
  const Case cases[] = {
      {"blanks around the name go", nullptr, "  Cid  ", ok,
       {"main", "GS_NewUser:user_name=Cid"}, {"main", "GS_SubmitScore:user_name=Cid"}},
      {"a taken name in other letter case", nullptr, "bob", ok,
       {"main,GS_NewUser,GS_QueryNotUniqueName", ""}, {"main", "GS_SubmitScore:user_name=bob"}},
      {"blanks only", nullptr, "   ", ok,
       {"main,GS_NewUser,GS_QueryNotUniqueName", ""}, {"main", "GS_SubmitScore:user_name="}},
      {"control characters at both ends of a given name", Params({{"user_name", Variant("\t\x01Zo\xC3\xAB\x7F\n")}}), "",
       ok, {"main", "GS_NewUser:user_name=Zo\xC3\xAB"}, {"main", "GS_SubmitScore:user_name=Zo\xC3\xAB"}},
      {"a given name, typed on at its end", Params({{"user_name", Variant("Dan")}}), "",
       [](NameEntryScreens& t) {
         // Moves the caret behind the given "Dan", so that the typed "ny" makes "Danny".
         t.KeyDown(platform::VK_END);
         t.Type("ny");
         t.ClickControl("button_ok");
       },
       {"main", "GS_NewUser:user_name=Danny"}, {"main", "GS_SubmitScore:user_name=Danny"}},
      {"an empty field", nullptr, "", ok,
       {"main,GS_NewUser,GS_QueryNotUniqueName", ""}, {"main", "GS_SubmitScore:user_name="}},
      {"Enter is OK", nullptr, "Eve", enter,
       {"main", "GS_NewUser:user_name=Eve"}, {"main", "GS_SubmitScore:user_name=Eve"}},
      {"Esc cancels", nullptr, "Eve", escape, {"main", "GS_NewUser:-"}, {"main", "GS_SubmitScore:-"}},
      {"the cancel button", nullptr, "Eve", cancel, {"main", "GS_NewUser:-"}, {"main", "GS_SubmitScore:-"}},
      {"Necessary: Esc does nothing", Params({{"Necessary", Variant(false)}}), "Eve", escape,
       {"main,GS_NewUser", ""}, {"main,GS_SubmitScore", ""}},
      {"Necessary: the cancel button is disabled", Params({{"Necessary", Variant(true)}}), "Eve", cancel,
       {"main,GS_NewUser", ""}, {"main,GS_SubmitScore", ""}},
  };
  StartDialogs();
  // Needs the running game, so it follows StartDialogs. "Bob" is the name that the "bob" case runs
  // into.
  SetProfiles({"Ann", "Bob"}, "Ann");
  for (const char* screen : {"GS_NewUser", "GS_SubmitScore"}) {
    for (const Case& c : cases) {
      // The conversion to std::string compares the characters; two const char pointers would
      // compare addresses.
      const TOutcome& expected = std::string(screen) == "GS_NewUser" ? c.new_user : c.submit_score;
      const std::string what = std::string(screen) + ": " + c.what;
      ASSERT_TRUE(Show(screen, c.show_params)) << what;
      // Being present is what counts, not the value: one case passes false and the cancel button
      // is disabled all the same.
      const bool necessary = c.show_params && c.show_params->FindParam("Necessary");
      EXPECT_EQ(Widget<IWidget>(screen, "button_cancel")->IsEnabled(), !necessary) << what;
      Type(c.typed);
      c.act(*this);
      EXPECT_EQ(Stack(), expected.stack) << what;
      EXPECT_EQ(MainReceived(), expected.received) << what;
      // Closes what the case left open and clears the record, so the next case starts from the
      // main screen alone.
      BackToMain();
    }
  }
  EXPECT_EQ(ProfilesInMemory(), "Ann*,Bob") << "a name screen adds no player by itself";
}

// The first showing sets both a name and "Necessary", the second passes nothing, and neither may
// carry over. BackToMain can close the first one although its cancel button is disabled, because
// it goes through the game. The final click confirms that the field is really empty: OK is refused
// as it is for a blank name.
TEST_F(NameEntryScreens, EachShowingStartsAfresh) {
  StartDialogs();
  ASSERT_TRUE(Show("GS_NewUser", Params({{"user_name", Variant("Ann")}, {"Necessary", Variant(true)}})));
  EXPECT_EQ(Widget<IWidget>("GS_NewUser", "edit_name")->GetProperty("value").AsString(), "Ann");
  BackToMain();
  ASSERT_TRUE(Show("GS_NewUser"));
  EXPECT_EQ(Widget<IWidget>("GS_NewUser", "edit_name")->GetProperty("value").AsString(), "");
  EXPECT_TRUE(Widget<IWidget>("GS_NewUser", "button_cancel")->IsEnabled());
  ClickControl("button_ok");
  EXPECT_EQ(Stack(), "main,GS_NewUser,GS_QueryNotUniqueName") << "the name given before is gone";
}

}  // namespace
}  // namespace qm::testing
