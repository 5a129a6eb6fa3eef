/*
 * Runs the SDL window and display against SDL's dummy driver and checks captions, windowed
 * presenting and full-screen flipping. Drawing goes into a locked back buffer, which BlitToScreen
 * or Flip then shows. The presenting test also reaches the SDL window behind the interface, so
 * that it can spoil the shown picture and see whether a present repaints it. Surfaces are created
 * after the window is placed or the mode is set.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "platform/platform.h"

namespace qm::platform {
namespace {

// The SDL window and display on SDL's dummy video driver: no screen is needed.
class SdlBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The driver variable is set before this because SDL reads it when its video part starts.
    platform_ = CreateSdlPlatform();
    if (!platform_.window->Create("test window")) GTEST_SKIP() << "SDL has no dummy video driver here";
    ASSERT_TRUE(platform_.display->Open());
  }
  // GoogleTest calls this after a skip or a failed assertion in SetUp too, hence the two pointer
  // checks. The display is closed before the window it draws to goes.
  void TearDown() override {
    if (platform_.display) platform_.display->Close();
    if (platform_.window) platform_.window->Destroy();
  }
  TPlatform platform_;
};

TEST_F(SdlBackend, WindowStartsHiddenWithItsCaption) {
  EXPECT_FALSE(platform_.window->IsVisible());
  EXPECT_EQ(platform_.window->GetCaption(), "test window");
  // The two escaped bytes are one character in UTF-8; both must survive the round trip.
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
  // The pitch is the length of a row in bytes and may include padding, so 64 pixels of four bytes
  // give a lower bound of 256, not an exact value.
  EXPECT_GE(locked->pitch, 64 * 4);
  locked->pixels[0] = 0xFF;
  display.UnlockBackBuffer();
  // The target rectangle is in screen coordinates, so the client origin is converted first.
  const TPoint origin = platform_.window->ClientToScreen({0, 0});
  EXPECT_EQ(display.BlitToScreen({0, 0, 64, 48}, {origin.x, origin.y, origin.x + 64, origin.y + 48}),
            TDisplayResult::kOk);
}

// Finds the SDL window by trying ids from 1 upwards, as the window interface used here hands out
// no SDL handle. Unused ids give null and are passed over; the first matching title wins, and null
// means none was found.
SDL_Window* WindowTitled(const std::string& title) {
  for (Uint32 id = 1; id < 10000; ++id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (window != nullptr && title == SDL_GetWindowTitle(window)) return window;
  }
  return nullptr;
}

// The window is painted only when the back buffer changed or the window lost its picture:
// presenting an unchanged back buffer leaves the window as it is (here: scribbled over).
TEST_F(SdlBackend, PresentsOnlyAChangedPictureOrForAWindowThatNeedsIt) {
  IDisplay& display = *platform_.display;
  platform_.window->SetWindowed(64, 48, {0, 0});
  ASSERT_TRUE(display.CreatePrimary());
  ASSERT_TRUE(display.CreateBackBuffer(64, 48));
  SDL_Window* window = WindowTitled("test window");
  ASSERT_NE(window, nullptr);
  // An expose event still waiting from the placing would cause a repaint later and hide the
  // skipped present this test looks for.
  platform_.window->PeekMessage(false);  // the events of its placing come first
  // Fills whole rows, padding included. With the same value in each byte the colour is a grey that
  // does not depend on channel order: 0x40 reads back as 0x404040.
  const auto paint = [&](std::uint8_t byte) {
    const auto locked = display.LockBackBuffer();
    std::memset(locked->pixels, byte, static_cast<std::size_t>(locked->pitch) * locked->height);
    display.UnlockBackBuffer();
  };
  const auto present = [&](int width) {
    const TPoint origin = platform_.window->ClientToScreen({0, 0});
    return display.BlitToScreen({0, 0, width, 48}, {origin.x, origin.y, origin.x + width, origin.y + 48});
  };
  // Samples the top left pixel alone, read as 32 bits, which is enough because the fills are
  // uniform.
  const auto shown = [&] {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(*static_cast<const Uint32*>(surface->pixels), surface->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
  };
  // Paints red straight into the window's surface without the display knowing, so red that
  // survives a present proves that nothing was copied.
  const auto scribble = [&] {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xFF, 0, 0));
  };

  paint(0x40);
  ASSERT_EQ(present(64), TDisplayResult::kOk);
  EXPECT_EQ(shown(), 0x404040u);
  scribble();
  EXPECT_EQ(present(64), TDisplayResult::kOk);
  EXPECT_EQ(shown(), 0xFF0000u) << "nothing was drawn: the window stays as it is";
  paint(0x80);
  EXPECT_EQ(present(64), TDisplayResult::kOk);
  EXPECT_EQ(shown(), 0x808080u) << "a drawn frame is shown";

  scribble();
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&exposed);
  // Takes the pushed event out of SDL's queue; until then the backend has not heard that the
  // window lost its picture.
  platform_.window->PeekMessage(false);
  EXPECT_EQ(present(64), TDisplayResult::kOk);
  EXPECT_EQ(shown(), 0x808080u) << "an exposed window is painted again";

  scribble();
  // The back buffer is unchanged since the last present; the width of 32 in place of 64 is what
  // calls for a new copy.
  EXPECT_EQ(present(32), TDisplayResult::kOk);
  EXPECT_EQ(shown(), 0x808080u) << "another area of the back buffer is shown";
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
    // Each depth gets its own chain, so the old surfaces go before the next mode is set.
    EXPECT_TRUE(display.ReleaseSurfaces());
  }
  EXPECT_FALSE(display.SetDisplayMode(320, 240, 8));
  // Giving up the exclusive level brings the desktop's mode back.
  display.SetExclusive(false);
  EXPECT_EQ(display.GetDisplayMode().width, display.GetDesktopMode().width);
}

}  // namespace
}  // namespace qm::platform
