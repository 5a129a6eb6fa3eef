// The shipped game played through as a new player would on its first start: the logos (a click
// steps them), the splash and its play button, the new name the main screen asks for,
// the options with the music bar moved, and out through the quit question. Each screen at rest
// is compared with its reviewed picture; the files left behind hold the new player and volume.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "config_keys.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "tests/shell/program/play_test_support.h"
#include "tests/support/xvfb_session.h"

namespace qm::testing {
namespace {

using namespace std::chrono_literals;

// Where the shipped screens put what the player presses, in window pixels: the dialogs stand
// at (262, 204) (500 x 360) and (232, 104) (560 x 560).
constexpr int kOptionsButtonY = 458;
constexpr int kCloseOptionsY = 104 + 460 + 28;
constexpr int kQuitExitX = 262 + 40 + 100;
constexpr int kQuitExitY = 204 + 270 + 28;
// The music bar: 300 pixels from x 442 with a 28-pixel slider, so a position P puts the
// slider's middle at 442 + 272 * P / 100 + 14.
constexpr int kMusicBarLeft = 232 + 210;
constexpr int kMusicBarMiddleY = 104 + 110 + 20;
int SliderMiddle(int position) { return kMusicBarLeft + 272 * position / 100 + 14; }

TEST(NewPlayerPlay, FromTheLogosThroughANewPlayerAndTheOptionsToTheQuitQuestion) {
  std::string why;
  const auto session = XvfbSession::Start(1280, 1024, &why);
  if (!session) GTEST_SKIP() << why;
  ASSERT_TRUE(session->Launch({QM_PROGRAM}, {}, QM_GAME_DIR));
  ASSERT_TRUE(session->WaitForWindow("Quillamore"));

  // The play button brings the main screen, which asks a first player for a name.
  PassTheLogosAndTheSplash(*session);
  EXPECT_TRUE(AtRest(*session, "new_player"));
  ASSERT_TRUE(session->TypeText("Robin"));
  EXPECT_TRUE(AtRest(*session, "new_player_typed"));
  ASSERT_TRUE(session->TypeText("\n"));
  EXPECT_TRUE(AtRest(*session, "main_screen"));

  session->Click(kCentreX, kOptionsButtonY);
  EXPECT_TRUE(AtRest(*session, "options"));
  session->Drag(SliderMiddle(30), kMusicBarMiddleY, SliderMiddle(80), kMusicBarMiddleY);
  EXPECT_TRUE(AtRest(*session, "options_music_moved"));
  session->Click(kCentreX, kCloseOptionsY);
  EXPECT_TRUE(AtRest(*session, "main_screen"));

  session->CloseWindow();
  EXPECT_TRUE(AtRest(*session, "quit_question"));
  session->Click(kQuitExitX, kQuitExitY);
  EXPECT_EQ(session->WaitForExit(10s), 0);

  const HierStoragePtr users = ReadPlayerFile(session->data_home(), "users.dat", config::kProfilesKey);
  ASSERT_NE(users, nullptr) << "users.dat is missing or does not decipher";
  EXPECT_EQ(users->ReadValue("current_user_profile_name", ""), "Robin");
  const HierStoragePtr options = ReadPlayerFile(session->data_home(), "options.dat", config::kOptionsKey);
  ASSERT_NE(options, nullptr) << "options.dat is missing or does not decipher";
  EXPECT_EQ(options->ReadChildText("MusicVolume").value_or("<none>"), "80");
}

}  // namespace
}  // namespace qm::testing
