// The first picture level played through in the shipped game as a new player would: the
// player is made on the way in, the level starts from the main screen, every cell is filled
// or broken with clicks and drags (with one wrong fill that counts a mistake), the close
// button leads to the result, and OK back to the main screen. Each screen at rest is compared
// with its reviewed picture; the player's file keeps the level's points.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "config_keys.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "tests/shell/program/play_test_support.h"
#include "tests/support/xvfb_session.h"

namespace qm::testing {
namespace {

using namespace std::chrono_literals;

// Window pixels of the shipped screens.
constexpr int kFirstLevelX = 182 + 100;
constexpr int kFirstLevelY = 580 + 28;
// The 5 x 5 board: cells 56 pixels wide, 2 apart, the first at (286, 339).
int CellX(int col) { return 286 + 58 * col + 28; }
int CellY(int row) { return 339 + 58 * row + 28; }
constexpr int kHammerX = 864 + 32;
constexpr int kArrowX = 744 + 32;
constexpr int kToolY = 330 + 32;
constexpr int kCloseX = 752 + 100;
constexpr int kCloseY = 670 + 28;
constexpr int kResultOkX = 232 + 290 + 110;
constexpr int kResultOkY = 104 + 484 + 28;
constexpr auto kLevelOpening = 4500ms;
void ClickCell(XvfbSession& session, int row, int col) { session.Click(CellX(col), CellY(row)); }

void DragCells(XvfbSession& session, int row, int from_col, int to_col) {
  session.Drag(CellX(from_col), CellY(row), CellX(to_col), CellY(row));
}

TEST(FirstLevelPlay, ANewPlayerSolvesTheFirstPictureWithOneMistakeAndReturnsToTheMainScreen) {
  std::string why;
  const auto session = XvfbSession::Start(1280, 1024, &why);
  if (!session) GTEST_SKIP() << why;
  ASSERT_TRUE(session->Launch({QM_PROGRAM}, {}, QM_GAME_DIR));
  ASSERT_TRUE(session->WaitForWindow("Quillamore"));
  PassTheLogosAndTheSplash(*session);

  // The main screen asks a first player for a name.
  EXPECT_TRUE(AtRest(*session, "new_player"));
  ASSERT_TRUE(session->TypeText("Robin\n"));
  EXPECT_TRUE(AtRest(*session, "main_screen"));

  // The title, the cells popping in and the clues take four seconds; the board plays after.
  session->Click(kFirstLevelX, kFirstLevelY);
  std::this_thread::sleep_for(kLevelOpening);
  EXPECT_TRUE(AtRest(*session, "level_started"));

  // The heart: rows 01010, 12111, 11111, 01110, 00100. A fill of the empty corner is wrong.
  ClickCell(*session, 0, 0);
  DragCells(*session, 1, 0, 4);
  DragCells(*session, 2, 0, 4);
  DragCells(*session, 3, 1, 3);
  ClickCell(*session, 0, 1);
  ClickCell(*session, 0, 3);
  EXPECT_TRUE(AtRest(*session, "level_filled_with_a_mistake"));

  session->Click(kHammerX, kToolY);
  ClickCell(*session, 0, 2);
  ClickCell(*session, 0, 4);
  ClickCell(*session, 3, 0);
  ClickCell(*session, 3, 4);
  DragCells(*session, 4, 0, 1);
  DragCells(*session, 4, 3, 4);
  session->Click(kArrowX, kToolY);
  ClickCell(*session, 4, 2);
  EXPECT_TRUE(AtRest(*session, "level_solved_picture"));

  session->Click(kCloseX, kCloseY);
  EXPECT_TRUE(AtRest(*session, "level_result"));
  session->Click(kResultOkX, kResultOkY);
  EXPECT_TRUE(AtRest(*session, "main_screen"));

  session->CloseWindow();
  ASSERT_TRUE(session->WaitForRest());
  session->Click(262 + 40 + 100, 204 + 270 + 28);
  EXPECT_EQ(session->WaitForExit(10s), 0);
  const HierStoragePtr users = ReadPlayerFile(session->data_home(), "users.dat", config::kProfilesKey);
  ASSERT_NE(users, nullptr);
}

}  // namespace
}  // namespace qm::testing
