/*
 * Checks the ways out of the quit screen: its exit button, its cancel button and the closing of a
 * screen above it. Quitting is only a flag at first, and the players are saved later, when the
 * engine's Done runs.
 */
#include "shell/dialogs/quit_screen.h"

#include <gtest/gtest.h>

#include "tests/shell/dialogs/dialog_test_support.h"

namespace qm::testing {
namespace {

using QuitScreen = DialogFixture;

TEST_F(QuitScreen, ExitEndsTheProgramThroughTheNormalShutdown) {
  StartDialogs();
  SetProfiles({"Ann", "Bob"}, "Bob");
  ASSERT_TRUE(Show("GS_Quit"));
  ClickControl("button_exit");
  // Steps let the engine act on the click before the flag is read.
  Steps(5);
  EXPECT_TRUE(engine_->IsQuitting());
  EXPECT_EQ(ProfilesSaved(), "<no file>") << "the quit screen saves nothing itself";
  engine_->Done();
  EXPECT_EQ(ProfilesSaved(), "Ann,Bob*") << "the shutdown saves the players";
}

TEST_F(QuitScreen, CancelReturnsToTheScreenBelow) {
  StartDialogs();
  ASSERT_TRUE(Show("GS_Quit"));
  ClickControl("button_cancel");
  Steps(5);
  EXPECT_EQ(Stack(), "main");
  EXPECT_EQ(MainReceived(), "GS_Quit:-");
  EXPECT_FALSE(engine_->IsQuitting());
}

TEST_F(QuitScreen, AnyScreenClosingAboveItEndsTheProgram) {
  StartDialogs();
  ASSERT_TRUE(Show("GS_Quit"));
  // Any screen will do here: once "child" closes and GS_Quit is uncovered, the program ends
  // without a press on the exit button.
  ASSERT_TRUE(Show("child"));
  Steps(5);
  EXPECT_FALSE(engine_->IsQuitting()) << "not while the screen above is open";
  ClickControl("button_back");
  Steps(5);
  EXPECT_TRUE(engine_->IsQuitting());
}

}  // namespace
}  // namespace qm::testing
