/*
 * Runs the engine on a headless display and checks what reaches the screen in windowed,
 * full-screen and wide-screen modes. A test sets options, lets Begin apply them, steps frames, and
 * then reads the presented pixels, rectangles and counters. Within a frame the game's update marks
 * rectangles dirty, a draw paints the engine's own screen surface, and that surface is converted
 * into the back buffer and presented. Many tests hinge on these stages being separate: a frame can
 * be presented without a draw, or converted again without a new picture.
 */
#include <gtest/gtest.h>

#include "tests/engine/runtime/engine_fixture.h"

namespace qm::testing {
namespace {

using namespace platform;
using platform::TPoint;
using platform::TRect;

// The test game paints its whole screen one colour on every draw.
class Display : public EngineFixture {
 protected:
  // The base SetUp resets the game log, so the callbacks must be set after it. The huge rectangle
  // covers any screen size used here and makes each updated frame draw; tests that choose their
  // own dirty rectangles clear on_update first.
  void SetUp() override {
    EngineFixture::SetUp();
    TGameLog::Current().on_update = [](IEngine& engine, int) { engine.InvalidateRect({0, 0, 10000, 10000}); };
    TGameLog::Current().on_draw = [this](const SurfacePtr& s) {
      for (int y = 0; y < s->GetHeight(); ++y)
        for (int x = 0; x < s->GetWidth(); ++x) s->GetScanLine(y)[x] = colour_;
    };
    ASSERT_TRUE(Init());
  }
  THeadlessDisplay& Screen() { return *headless_.display; }
  // Read when a draw happens, so a test can change it between steps. The top byte does not show in
  // PresentedPixel: 0xFFFF8040 is compared as 0xFF8040.
  std::uint32_t colour_ = 0xFFFF8040;
};

TEST_F(Display, WindowedOpensCentredAndComesBackWhereItWas) {
  headless_.window->SetWorkArea({0, 0, 1920, 1040});
  Begin();
  EXPECT_FALSE(headless_.window->IsFullScreen());
  // Centred in the work area, not the whole desktop: (1920 - 640) / 2 = 640 and (1040 - 480) / 2 =
  // 280.
  EXPECT_EQ(headless_.window->GetPosition(), (TPoint{640, 280}));
  EXPECT_EQ(headless_.window->ClientWidth(), 640);
  EXPECT_TRUE(engine_->IsDisplayReady());
  Steps(1);
  EXPECT_EQ(Screen().LastPresentKind(), TPresentKind::kBlit);
  EXPECT_EQ(Screen().LastSource(), (TRect{0, 0, 640, 480}));
  EXPECT_EQ(Screen().LastDestination(), (TRect{640, 280, 1280, 760}));
  EXPECT_EQ(Screen().PresentedPixel(639, 479), 0xFF8040u);

  // Moved off centre, so that coming back from full screen to (100, 50) can't be mistaken for the
  // window being centred again.
  headless_.window->SetWindowed(640, 480, {100, 50});  // the player moved it
  SetOptions({{"FullScreenMode", "yes"}});
  ASSERT_TRUE(engine_->ApplyOptions());
  SetOptions({{"FullScreenMode", "no"}});
  ASSERT_TRUE(engine_->ApplyOptions());
  EXPECT_EQ(headless_.window->GetPosition(), (TPoint{100, 50}));
}

TEST_F(Display, FullScreenSetsTheGamesModeAndFlipsInItsDepth) {
  SetOptions({{"FullScreenMode", "yes"}, {"ScreenWidth", "800"}, {"ScreenHeight", "600"}, {"ScreenBPP", "16"}});
  Begin();
  EXPECT_TRUE(headless_.window->IsFullScreen());
  EXPECT_TRUE(headless_.window->IsVisible());
  EXPECT_EQ(Screen().GetDisplayMode().width, 800);
  EXPECT_EQ(Screen().GetDisplayMode().format.bits_per_pixel, 16);
  EXPECT_TRUE(Screen().IsFlipChain());
  Steps(1);
  EXPECT_EQ(Screen().LastPresentKind(), TPresentKind::kFlip);
  // The last pixel of the last row, so a wrong row pitch or pixel size would show. The two bytes
  // are joined low byte first.
  const std::uint8_t* p = Screen().BackBufferPixel(799, 599);
  EXPECT_EQ(p[0] | p[1] << 8, 0xFC08) << "5-6-5: 0xFF8040 keeps its top 5, 6 and 5 bits";
  // 0xFF gives 31, 0x80 gives 32 and 0x40 gives 8, so the pixel is 31 << 11 | 32 << 5 | 8 =
  // 0xFC08. ColorToPixel must agree with what the conversion wrote.
  EXPECT_EQ(engine_->ColorToPixel(0xFF8040), 0xFC08u);
}

TEST_F(Display, WideScreenCentresThePictureAndStretchesItOverTheDesktop) {
  SetOptions({{"FullScreenMode", "yes"}, {"WideScreenMode", "yes"}, {"ScreenWidth", "800"}, {"ScreenHeight", "600"}});
  Begin();
  ASSERT_TRUE(engine_->IsWideScreenActive());
  EXPECT_FALSE(Screen().HasModeSet()) << "the desktop mode stays";
  Steps(1);
  EXPECT_EQ(Screen().LastSource(), (TRect{0, 0, 1067, 600}));
  EXPECT_EQ(Screen().LastDestination(), (TRect{0, 0, 1920, 1080}));
  // The 800 columns of the picture lie at 133 to 932 of the 1067, so the pixels on both sides of
  // each edge are checked.
  EXPECT_EQ(Screen().PresentedPixel(132, 300), 0u) << "bar";
  EXPECT_EQ(Screen().PresentedPixel(133, 300), 0xFF8040u);
  EXPECT_EQ(Screen().PresentedPixel(932, 300), 0xFF8040u);
  EXPECT_EQ(Screen().PresentedPixel(933, 300), 0u) << "bar";

  // The game gets its own coordinates back from desktop points.
  Message(WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(960, 540));
  Message(WM_MOUSEMOVE, 0, PackPoint(5, 1079));
  // 960 * 1067 / 1920 = 533.5, less the bar of 133 is 400, with the fraction dropped; 540 * 600 /
  // 1080 = 300. The second point lies in the left bar and is held at column 0.
  EXPECT_EQ(TGameLog::Current().mice[0].lparam, PackPoint(400, 300));
  EXPECT_EQ(TGameLog::Current().mice[1].lparam, PackPoint(0, 599));
  headless_.window->SetCursorPos({1900, 100});
  // 1900 scales to column 1055, which is 922 after the bar and is held at 800; 100 * 600 / 1080 =
  // 55.6 becomes 55.
  EXPECT_EQ(engine_->GetCursorPos(), (qm::TPoint{800, 55}));
  EXPECT_EQ(engine_->GetCursorPos(), (qm::TPoint{800, 55})) << "and the cursor was moved there";
  EXPECT_LT(headless_.window->GetCursorPos().x, 1900);
}

TEST_F(Display, AfterAFullPictureOnlyTheDirtyRectanglesAreConvertedAgain) {
  SetOptions({{"FullScreenMode", "yes"}, {"WideScreenMode", "yes"}, {"ScreenWidth", "800"}, {"ScreenHeight", "600"}});
  // Without this each update would mark the whole screen dirty again and hide whether the single
  // rectangle is respected.
  TGameLog::Current().on_update = nullptr;
  Begin();
  engine_->InvalidateRect({0, 0, 800, 600});
  Steps(1);
  // The game now paints everything blue, but only one rectangle is dirty: the rest of the
  // back buffer keeps the picture it had.
  colour_ = 0xFF0000FF;
  engine_->InvalidateRect({10, 20, 30, 40});
  Steps(1);
  // The right and bottom edges are exclusive: columns 10 to 29 and rows 20 to 39 turn blue, while
  // column 9, column 30 and row 40 keep the old colour.
  EXPECT_EQ(Screen().PresentedPixel(133 + 10, 20), 0x0000FFu);
  EXPECT_EQ(Screen().PresentedPixel(133 + 29, 39), 0x0000FFu);
  EXPECT_EQ(Screen().PresentedPixel(133 + 9, 20), 0xFF8040u);
  EXPECT_EQ(Screen().PresentedPixel(133 + 30, 39), 0xFF8040u);
  EXPECT_EQ(Screen().PresentedPixel(133 + 10, 40), 0xFF8040u);
}

TEST_F(Display, WideScreenPictureOffsetIsInTheDesktopsPixelsWhateverTheChosenDepth) {
  SetOptions({{"FullScreenMode", "yes"}, {"WideScreenMode", "yes"}, {"ScreenWidth", "800"}, {"ScreenHeight", "600"},
              {"ScreenBPP", "16"}});
  Begin();
  Steps(1);
  EXPECT_EQ(Screen().GetBackBufferFormat()->bits_per_pixel, 32) << "the desktop's mode stays";
  // With the 2 bytes per pixel of the chosen depth the offset would be 133 * 2 = 266 bytes, and
  // the picture would begin near column 66 of a 32-bit row.
  EXPECT_EQ(Screen().PresentedPixel(132, 0), 0u);
  EXPECT_EQ(Screen().PresentedPixel(133, 0), 0xFF8040u);
}

TEST_F(Display, WideScreenOnAFourByThreeDesktopIsPlainFullScreen) {
  Screen().SetDesktopMode(1600, 1200, 32);
  SetOptions({{"FullScreenMode", "yes"}, {"WideScreenMode", "yes"}, {"ScreenWidth", "800"}, {"ScreenHeight", "600"}});
  Begin();
  EXPECT_FALSE(engine_->IsWideScreenActive());
  EXPECT_TRUE(Screen().HasModeSet());
}

TEST_F(Display, WideScreenWhileWindowedWaitsForFullScreen) {
  SetOptions({{"WideScreenMode", "yes"}});
  Begin();
  EXPECT_FALSE(engine_->IsWideScreenActive());
  // Only the full-screen option is set here; the wide-screen choice made earlier is still in the
  // option table and takes effect now.
  SetOptions({{"FullScreenMode", "yes"}});
  ASSERT_TRUE(engine_->ApplyOptions());
  EXPECT_TRUE(engine_->IsWideScreenActive());
}

TEST_F(Display, OptionsThatAreNotUsableNumbersKeepTheirPreviousValues) {
  Begin();
  SetOptions({{"ScreenWidth", "wide"}, {"ScreenHeight", "0"}, {"ScreenBPP", "abc"}, {"FullScreenMode", "yes"},
              {"WideScreenMode", "yes"}});
  ASSERT_TRUE(engine_->ApplyOptions());  // no division by a zero height
  EXPECT_EQ(engine_->GetScreen()->GetWidth(), 640);
  EXPECT_EQ(engine_->GetScreen()->GetHeight(), 480);
  Steps(1);
  // The size stays 640x480, and 480 * 1920 / 1080 = 853.3 gives the width of 853. The two yes/no
  // options from the same call are applied all the same.
  EXPECT_EQ(Screen().LastSource(), (TRect{0, 0, 853, 480}));
}

TEST_F(Display, SizeOptionsTakeEffectOnlyWhenApplied) {
  Begin();
  SetOptions({{"ScreenWidth", "800"}});
  EXPECT_EQ(engine_->GetScreen()->GetWidth(), 640);
  ASSERT_TRUE(engine_->ApplyOptions());
  EXPECT_EQ(engine_->GetScreen()->GetWidth(), 800);
  EXPECT_EQ(Screen().BackBufferWidth(), 800);
}

TEST_F(Display, LostSurfacesAreRestoredBeforeTheNextFrame) {
  Begin();
  Steps(1);
  Screen().LoseSurfaces();
  Steps(1);
  EXPECT_EQ(TGameLog::Current().updates.size(), 2u);
  // The second frame is both updated and presented, so losing the surfaces costs no frame.
  EXPECT_EQ(Screen().Presents(), 2);
}

TEST_F(Display, FrameIsSkippedWhileAnotherProgramHoldsTheScreenButTheClockGoesOn) {
  Begin();
  Steps(1);
  Screen().SetCooperativeLevel(TDisplayResult::kExclusiveElsewhere);
  Steps(3);
  EXPECT_EQ(TGameLog::Current().updates.size(), 1u);
  EXPECT_EQ(Screen().Presents(), 1);
  Screen().SetCooperativeLevel(TDisplayResult::kWrongMode);  // usable in a window
  Steps(1);
  // The three skipped frames still moved the clock on, so the next update is told 10 ms; otherwise
  // it would be told 40.
  EXPECT_EQ(TGameLog::Current().updates, (std::vector<int>{10, 10}));
}

TEST_F(Display, PresentationWaitsOutStillDrawing) {
  Begin();
  Screen().SetStillDrawing(2);
  Steps(1);
  // Two attempts are answered with still drawing and the third succeeds, all within one frame.
  EXPECT_EQ(Screen().PresentAttempts(), 3);
  EXPECT_EQ(Screen().Presents(), 1);
}

TEST_F(Display, NothingDirtyMeansNoDrawingButTheFrameIsStillPresented) {
  TGameLog::Current().on_update = nullptr;
  Begin();
  Steps(2);
  EXPECT_EQ(TGameLog::Current().draws, 0);
  EXPECT_EQ(Screen().Presents(), 2);
  // Partly off the screen: the part from (0, 0) to (5, 5) remains after clipping, which is enough
  // for a draw.
  engine_->InvalidateRect({-10, -10, 5, 5});
  Steps(1);
  EXPECT_EQ(TGameLog::Current().draws, 1);
  engine_->InvalidateRect({700, 0, 800, 10});  // beyond the 640 pixels
  engine_->InvalidateRect({5, 5, 5, 10});      // empty
  Steps(1);
  EXPECT_EQ(TGameLog::Current().draws, 1);
}

TEST_F(Display, UnchangedScreenIsConvertedOnceAndPresentedEveryFrame) {
  TGameLog::Current().on_update = nullptr;
  Begin();
  Steps(3);
  // A lock of the back buffer stands for one conversion. Three presents with one lock show that an
  // unchanged screen is not converted again.
  EXPECT_EQ(Screen().Locks(), 1);
  EXPECT_EQ(Screen().Presents(), 3);
  engine_->InvalidateRect({0, 0, 1, 1});
  Steps(2);
  EXPECT_EQ(Screen().Locks(), 2) << "converted again after a draw";
  Screen().LoseSurfaces();
  Steps(1);
  EXPECT_EQ(Screen().Locks(), 3) << "and into a back buffer made anew";
  // The test invalidated nothing after the loss, so the colour comes from the earlier draw kept in
  // the engine's screen surface.
  EXPECT_EQ(Screen().PresentedPixel(0, 0), 0xFF8040u);
}

}  // namespace
}  // namespace qm::testing
