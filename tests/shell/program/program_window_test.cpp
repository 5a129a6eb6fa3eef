// The real program on an X server of its own, started in its folder as `make run` starts it:
// the logos and the splash pass under a player's clicks, the main screen's picture reaches the
// window, and the window manager's close request asks first; a second one ends the program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/abstract_object.h"
#include "engine/resource/png_decoder.h"
#include "tests/support/xvfb_session.h"
#include "widgets/widget_classes.h"

namespace qm::testing {
namespace {

using namespace std::chrono_literals;

// A pixel of a painted picture as 0xFFRRGGBB.
std::optional<std::uint32_t> PicturePixel(const std::string& file, int x, int y) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint32_t> pixels;
  int width = 0;
  const bool ok = DecodePngImage(data, [&](int w, int h, bool) {
    width = w;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    return pixels.data();
  });
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  if (!ok || at >= pixels.size()) return std::nullopt;
  return pixels[at] | 0xFF000000u;
}

// The shipped screens need the toolkit's effect group, pictures and controls.
bool ShippedWidgetsBuiltIn() {
  RegisterWidgetClasses();
  for (const char* type : {"appearance_effect_widget", "image_widget", "SequenceControl", "ProgressBarControl"}) {
    if (ClassRegistry::Instance().Find(type) == nullptr) return false;
  }
  return true;
}

TEST(ProgramWindow, ReachesTheMainScreenAndEndsOnASecondCloseRequest) {
  if (!ShippedWidgetsBuiltIn()) GTEST_SKIP() << "the widget classes of the shipped screens are not in this build";
  std::string why;
  const auto session = XvfbSession::Start(1280, 1024, &why);
  if (!session) GTEST_SKIP() << why;
  // A point of the sand at the foot of the main screen, which neither the logos nor the splash show.
  constexpr int kProbeX = 700, kProbeY = 740;
  // A point of the splash's play button that no button of the main screen covers (it lies
  // between two level buttons and below them); a click there also steps the logos on.
  constexpr int kPlayX = 397, kPlayY = 704;
  const auto expected = PicturePixel(std::string(QM_PAINTED_PICTURES) + "/screens/main_background.png", kProbeX, kProbeY);
  ASSERT_TRUE(expected.has_value());

  ASSERT_TRUE(session->Launch({QM_PROGRAM}, {}, QM_GAME_DIR));
  ASSERT_TRUE(session->WaitForWindow("Quillamore"));
  std::optional<std::uint32_t> seen;
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (seen != expected && std::chrono::steady_clock::now() < end) {
    const std::optional<ScreenPicture> shot = session->Screenshot();
    if (shot && shot->width == 1024 && shot->height == 768) seen = shot->at(kProbeX, kProbeY);
    if (seen != expected) {
      session->Click(kPlayX, kPlayY);
      std::this_thread::sleep_for(300ms);
      // A first start asks for the player's name over the main screen.
      session->TypeText("Ann\n");
    }
  }
  EXPECT_EQ(seen, expected) << "the window never showed the main screen";

  session->CloseWindow();
  EXPECT_FALSE(session->WaitForExit(2s).has_value()) << "the first close request must ask, not end the program";
  session->CloseWindow();
  EXPECT_EQ(session->WaitForExit(10s), 0) << "the program did not end on the second close request";
}

}  // namespace
}  // namespace qm::testing
