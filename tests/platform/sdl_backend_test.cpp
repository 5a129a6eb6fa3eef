#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/platform.h"

namespace qm::platform {
namespace {

// The SDL window and display on SDL's dummy video driver: no screen is needed.
class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform_ = CreateSdlPlatform();
    if (!platform_.window->Create("test window")) GTEST_SKIP() << "SDL has no dummy video driver here";
    ASSERT_TRUE(platform_.display->Open());
  }
  void TearDown() override {
    if (platform_.display) platform_.display->Close();
    if (platform_.window) platform_.window->Destroy();
  }
  TPlatform platform_;
};

TEST_F(SdlBackend, WindowStartsHiddenWithItsCaption) {
  EXPECT_FALSE(platform_.window->IsVisible());
  EXPECT_EQ(platform_.window->GetCaption(), "test window");
  platform_.window->SetCaption("Quillamore \xC3\xA9");
  EXPECT_EQ(platform_.window->GetCaption(), "Quillamore \xC3\xA9");
}

TEST_F(SdlBackend, WindowedBackBufferTakesTheDesktopFormatAndPresents) {
  IDisplay& display = *platform_.display;
  platform_.window->SetWindowed(64, 48, {0, 0});
  ASSERT_TRUE(display.CreatePrimary());
  ASSERT_TRUE(display.CreateBackBuffer(64, 48));
  EXPECT_EQ(display.GetBackBufferFormat()->bits_per_pixel, display.GetDesktopMode().format.bits_per_pixel);
  auto locked = display.LockBackBuffer();
  ASSERT_TRUE(locked.has_value());
  EXPECT_EQ(locked->width, 64);
  EXPECT_GE(locked->pitch, 64 * 4);
  locked->pixels[0] = 0xFF;
  display.UnlockBackBuffer();
  const TPoint origin = platform_.window->ClientToScreen({0, 0});
  EXPECT_EQ(display.BlitToScreen({0, 0, 64, 48}, {origin.x, origin.y, origin.x + 64, origin.y + 48}),
            TDisplayResult::kOk);
}

TEST_F(SdlBackend, EveryFullScreenDepthHasAShowableFlipChain) {
  IDisplay& display = *platform_.display;
  EXPECT_FALSE(display.SetDisplayMode(320, 240, 16)) << "a mode needs the exclusive level";
  ASSERT_TRUE(display.SetExclusive(true));
  platform_.window->SetFullScreen();
  for (int depth : {15, 16, 24, 32}) {
    ASSERT_TRUE(display.SetDisplayMode(320, 240, depth)) << depth;
    ASSERT_TRUE(display.CreateFlipChain()) << depth;
    EXPECT_EQ(*display.GetBackBufferFormat(), *PixelFormatOfDepth(depth));
    EXPECT_EQ(display.LockBackBuffer()->height, 240);
    display.UnlockBackBuffer();
    EXPECT_EQ(display.Flip(), TDisplayResult::kOk) << depth;
    EXPECT_TRUE(display.ReleaseSurfaces());
  }
  EXPECT_FALSE(display.SetDisplayMode(320, 240, 8));
  display.SetExclusive(false);
  EXPECT_EQ(display.GetDisplayMode().width, display.GetDesktopMode().width);
}

}  // namespace
}  // namespace qm::platform
