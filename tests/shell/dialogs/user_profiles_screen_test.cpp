/*
 * Exercises the player list and the dialogs it opens for adding, deleting and refusing players.
 * SetProfiles prepares the players, the actions go through clicks and typing, and the outcome is
 * compared in memory, in the saved file and in the list's rows. In the profile texts a star marks
 * the current player. An empty saved text means a file without players, whereas "<no file>" means
 * that nothing was saved.
 */
#include "shell/dialogs/user_profiles_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/game_declarations.h"
#include "widgets/controls/list_box_control.h"
#include "tests/shell/dialogs/dialog_test_support.h"

namespace qm::testing {
namespace {

class UserProfilesScreen : public DialogFixture {
 protected:
  // The list's rows, "+" for the new-player row, the selected one in brackets.
  std::string Rows() {
    const auto list = Widget<TListBoxControl>("GS_UserProfiles", "listbox_profiles");
    std::string rows;
    for (int i = 0; i < list->Rows().Count(); ++i) {
      const std::string item = list->GetItem(Variant(i));
      // Row 0 has to hold exactly the new-player text. Anything else there gets a "?" in front, so
      // a comparison with "+" fails and shows the wrong text.
      const std::string text = i > 0 ? item : item == CreateNewUserText() ? "+" : "?" + item;
      rows += (i ? "," : "") + (i == list->GetItemIndex() ? "[" + text + "]" : text);
    }
    return rows;
  }
};

TEST_F(UserProfilesScreen, TheListShowsTheNewPlayerRowAndThePlayersWithTheCurrentOneSelected) {
  StartDialogs();
  // The current player is given as "bob" but the row Bob is expected to be selected, so the name
  // is matched without regard to case.
  SetProfiles({"Ann", "Bob", "Cid"}, "bob");
  ASSERT_TRUE(Show("GS_UserProfiles"));
  EXPECT_EQ(Rows(), "+,Ann,[Bob],Cid");
  ClickControl("button_cancel");
  SetProfiles({"Ann"}, "");
  ASSERT_TRUE(Show("GS_UserProfiles"));
  EXPECT_EQ(Rows(), "+,Ann") << "rows of the last showing are gone; none current, none selected";
  ClickControl("button_ok");
  EXPECT_EQ(ProfilesSaved(), "Ann") << "OK with no player chosen leaves none current";
}

TEST_F(UserProfilesScreen, AddChooseAndDeletePlayers) {
  // The memory and file columns are separate because an action may leave the file unwritten. The
  // rows are compared only when the list is still on the stack, so cases that end at main leave
  // that field empty.
  struct Case {
    const char* what;
    std::vector<std::string> players;
    const char* current;
    std::function<void(UserProfilesScreen&)> act;
    const char* stack;
    const char* in_memory;
    const char* saved;
    const char* rows;  // while the list is still open
  };
  // Builds an action that selects a row, asks for its deletion and gives the answer. The row and
  // the answer are captured by value, because the action runs long after this call has returned. A
  // failed ASSERT_EQ leaves only the action, and the checks in the loop still run.
  const auto delete_row = [](int row, const char* answer) {
    return [row, answer](UserProfilesScreen& t) {
      t.ClickRow(row);
      t.ClickControl("button_delete");
      ASSERT_EQ(t.Stack(), "main,GS_UserProfiles,GS_QueryDeleteProfile");
      t.ClickControl(answer);
    };
  };
  // Six and seven players sit on either side of the limit: with six, row 0 still opens GS_NewUser,
  // with seven it opens GS_TooManyProfiles.
  const std::vector<std::string> six = {"P1", "P2", "P3", "P4", "P5", "P6"};
  std::vector<std::string> seven = six;
  seven.push_back("P7");
  // When the current player is deleted, the one that moves into the freed row takes over: without
  // Bob in row 2, Cid stands there and becomes current. Deleting another player keeps the current
  // one and moves the selection back to it. Deleting the only player leads straight to GS_NewUser.
  const Case cases[] = {
      {"row 0 with 6 players", six, "P1", [](UserProfilesScreen& t) { t.ClickRow(0); },
       "main,GS_UserProfiles,GS_NewUser", "P1*,P2,P3,P4,P5,P6", "<no file>", "[+],P1,P2,P3,P4,P5,P6"},
      {"row 0 with 7 players", seven, "P1", [](UserProfilesScreen& t) { t.ClickRow(0); },
       "main,GS_UserProfiles,GS_TooManyProfiles", "P1*,P2,P3,P4,P5,P6,P7", "<no file>",
       "[+],P1,P2,P3,P4,P5,P6,P7"},
      {"a new player's name", {"Ann"}, "Ann",
       [](UserProfilesScreen& t) {
         t.ClickRow(0);
         t.Type("Dan");
         t.ClickControl("button_ok");
       },
       "main", "Ann,Dan*", "Ann,Dan*", ""},
      {"a new player cancelled", {"Ann"}, "Ann",
       [](UserProfilesScreen& t) {
         t.ClickRow(0);
         t.ClickControl("button_cancel");
       },
       "main,GS_UserProfiles", "Ann*", "<no file>", "[+],Ann"},
      {"deleting the only player", {"Ann"}, "Ann", delete_row(1, "button_yes"),
       "main,GS_UserProfiles,GS_NewUser", "", "", "[+]"},
      {"deleting the current player while others remain", {"Ann", "Bob", "Cid"}, "Bob", delete_row(2, "button_yes"),
       "main,GS_UserProfiles", "Ann,Cid*", "Ann,Cid*", "+,Ann,[Cid]"},
      {"deleting the last row, not the current player", {"Ann", "Bob"}, "Ann", delete_row(2, "button_yes"),
       "main,GS_UserProfiles", "Ann*", "Ann*", "+,[Ann]"},
      {"answering no", {"Ann", "Bob"}, "Ann", delete_row(1, "button_no"),
       "main,GS_UserProfiles", "Ann*,Bob", "<no file>", "+,[Ann],Bob"},
      {"another player chosen with OK", {"Ann", "Bob"}, "Ann",
       [](UserProfilesScreen& t) {
         t.ClickRow(2);
         t.ClickControl("button_ok");
       },
       "main", "Ann,Bob*", "Ann,Bob*", ""},
      {"a double click acts as OK", {"Ann", "Bob"}, "Ann", [](UserProfilesScreen& t) { t.DoubleClickRow(2); },
       "main", "Ann,Bob*", "Ann,Bob*", ""},
      {"cancel keeps the current player", {"Ann", "Bob"}, "Ann",
       [](UserProfilesScreen& t) {
         t.ClickRow(2);
         t.ClickControl("button_cancel");
       },
       "main", "Ann*,Bob", "<no file>", ""},
  };
  StartDialogs();
  for (const Case& c : cases) {
    // Every case starts from its own players. A case may expect "<no file>" right after one that
    // saved, so a file written earlier must not carry over.
    SetProfiles(c.players, c.current);
    ASSERT_TRUE(Show("GS_UserProfiles")) << c.what;
    c.act(*this);
    EXPECT_EQ(Stack(), c.stack) << c.what;
    EXPECT_EQ(ProfilesInMemory(), c.in_memory) << c.what;
    EXPECT_EQ(ProfilesSaved(), c.saved) << c.what;
    // The prefix also matches stacks with a further dialog above the list, whose rows can still be
    // read beneath it. Otherwise the list has closed, and it does so without a result even when a
    // player was chosen.
    if (std::string(c.stack).starts_with("main,GS_UserProfiles")) {
      EXPECT_EQ(Rows(), c.rows) << c.what;
    } else {
      EXPECT_EQ(MainReceived(), "GS_UserProfiles:-") << c.what;
    }
    BackToMain();
  }
}

TEST_F(UserProfilesScreen, AfterTheOnlyPlayerIsDeletedANewNameMustBeEnteredAndBecomesCurrent) {
  StartDialogs();
  SetProfiles({"Ann"}, "Ann");
  ASSERT_TRUE(Show("GS_UserProfiles"));
  ClickRow(1);
  ClickControl("button_delete");
  EXPECT_EQ(Widget<IWidget>("GS_QueryDeleteProfile", "label_user_profile_name")->GetProperty("text").AsString(), "Ann");
  ClickControl("button_yes");
  ASSERT_EQ(Stack(), "main,GS_UserProfiles,GS_NewUser");
  EXPECT_EQ(ProfilesSaved(), "") << "saved at once, with no player and none current";
  EXPECT_FALSE(Widget<IWidget>("GS_NewUser", "button_cancel")->IsEnabled()) << "the name is necessary";
  // Nothing has been typed yet, so this submits the empty name. The next OK closes the refusal
  // that appears on top, and only then does Type reach the name field again.
  ClickControl("button_ok");
  EXPECT_EQ(Stack(), "main,GS_UserProfiles,GS_NewUser,GS_QueryNotUniqueName") << "an empty name is refused";
  ClickControl("button_ok");
  // The deleted name is free again, and the new player is kept in the case typed, "ann".
  Type("ann");
  ClickControl("button_ok");
  EXPECT_EQ(Stack(), "main");
  EXPECT_EQ(ProfilesSaved(), "ann*");
}

}  // namespace
}  // namespace qm::testing
