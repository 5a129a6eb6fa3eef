// The real window on an X server of its own (Xvfb): the program starts, shows its frame,
// which a screenshot reads back, and ends on the window manager's close request.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "config_keys.h"
#include "engine/storage/cipher.h"
#include "tests/support/child_process.h"
#include "tests/support/xvfb_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qm::testing::ScreenPicture;

TEST(XvfbWindow, ProgramShowsItsFrameAndEndsOnACloseRequest) {
  // The screen is 16:9, so that full screen shows bars and wide screen stretches.
  std::string why;
  const auto session = qm::testing::XvfbSession::Start(1280, 720, &why);
  if (!session) GTEST_SKIP() << why;

  struct Case {
    const char* name;
    const char* attributes;
    int width, height;             // of the window
    int inside_x, inside_y;        // screen points that show the game's colour
    int outside_x, outside_y;      // and one that does not
  };
  const Case cases[] = {
      {"windowed", "", 640, 480, 321, 121, 318, 118},  // centred: client area from (320, 120)
      {"full screen", R"(FullScreenMode="yes")", 1280, 720, 161, 360, 158, 360},  // 960 x 720 between bars
      {"wide screen", R"(FullScreenMode="yes" WideScreenMode="yes")", 1280, 720, 161, 360, 157, 360},
  };
  const fs::path folder = fs::path(WINDOW_TEST_GAME).parent_path();
  fs::create_directories(folder / "data" / "ini");
  for (const Case& c : cases) {
    std::ofstream(folder / "data" / "ini" / "Quillamore.ini")
        << qm::EncryptToHexText(std::string(R"(<game name="colour" type="ColourGame" )") + c.attributes + "/>",
                                qm::config::kEngineDataKey);
    ASSERT_TRUE(session->Launch({WINDOW_TEST_GAME}));
    ASSERT_TRUE(session->WaitForWindow("Quillamore")) << c.name << ": no window with the caption";
    qm::testing::ScreenRect bounds;
    ASSERT_TRUE(qm::testing::Eventually(
        [&] {
          bounds = session->WindowBounds();
          return bounds.width == c.width && bounds.height == c.height;
        },
        10s))
        << c.name << ": the window is " << bounds.width << " x " << bounds.height;

    std::optional<std::uint32_t> inside;
    std::optional<std::uint32_t> outside;
    EXPECT_TRUE(qm::testing::Eventually(
        [&] {
          const std::optional<ScreenPicture> shot = session->ScreenshotWholeScreen();
          if (!shot) return false;
          inside = shot->at(c.inside_x, c.inside_y) & 0xFFFFFF;
          outside = shot->at(c.outside_x, c.outside_y) & 0xFFFFFF;
          return inside == 0x2A7FD4u && outside != 0x2A7FD4u;
        },
        10s, 50ms))
        << c.name << ": the screenshot shows " << std::hex << inside.value_or(0) << " and " << outside.value_or(0);

    session->CloseWindow();
    EXPECT_EQ(session->WaitForExit(10s), 0) << c.name << ": the program did not end on the close request";
  }
}

}  // namespace
