/*
 * Checks the engine's frame step: how long it sleeps, how much time it reports to the game, and
 * where window messages go. A step handles a waiting message or runs a frame, so Message, which
 * injects one and steps once, doesn't add an update by itself. Time comes from the headless clock,
 * which moves on only through sleeps and the tests' own Advance or Set calls, so the numbers are
 * exact. Input goes to the game first, and what the game leaves goes on to the hook and the
 * default handling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/runtime/engine_fixture.h"

namespace qm::testing {
namespace {

using namespace platform;
using platform::TPoint;
using platform::TRect;
using Inputs = std::vector<TGameLog::TInput>;

class FrameLoop : public EngineFixture {
 protected:
  // Init and Begin must succeed before any frame. Sleeps recorded during them are dropped, so that
  // the lists in the tests start with the first step.
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(Init());
    Begin();
    headless_.clock->ClearSleeps();
  }
  const std::vector<int>& Updates() { return TGameLog::Current().updates; }
};

TEST_F(FrameLoop, FramesSleepOutTheRestOfTheirPeriod) {
  Steps(3);
  EXPECT_EQ(Updates(), (std::vector<int>{10, 10, 10}));
  EXPECT_EQ(headless_.clock->Sleeps(), (std::vector<std::uint32_t>{10, 10, 10}));
}

TEST_F(FrameLoop, LateFrameDoesNotSleepAndReportsAllItsTime) {
  TGameLog::Current().on_update = [this](IEngine&, int) {
    // The update is already recorded when the callback runs, so a size of 1 means the first one.
    if (Updates().size() == 1) headless_.clock->Advance(25);  // the first update takes 25 ms
  };
  Steps(2);
  EXPECT_EQ(headless_.clock->Sleeps(), (std::vector<std::uint32_t>{10}));
  // The first frame sleeps 10 and its update then takes 25 ms. The second finds its period already
  // over, runs at once and reports the 25.
  EXPECT_EQ(Updates(), (std::vector<int>{10, 25}));
  headless_.clock->Advance(4);
  Steps(1);
  EXPECT_EQ(Updates().back(), 10) << "a frame that began 4 ms late sleeps 6";
}

TEST_F(FrameLoop, ElapsedTimeSurvivesTheWrapOfTheMillisecondCounter) {
  // Six milliseconds before the 32-bit counter wraps. SetActive restarts the frame clock from this
  // value; without it the first frame would measure from the old time.
  headless_.clock->Set(0xFFFFFFFAu);
  engine_->SetActive(true);
  Steps(2);
  EXPECT_EQ(Updates(), (std::vector<int>{10, 10}));
  // 20 ms after 0xFFFFFFFA the counter stands at 20 - 6 = 14. The first frame crosses the wrap,
  // where the unsigned difference 4 - 0xFFFFFFFA is still 10.
  EXPECT_EQ(headless_.clock->Milliseconds(), 14u);
}

TEST_F(FrameLoop, WindowedWithoutFocusFramesGoOnAfterAWholePeriod) {
  Message(WM_KILLFOCUS);
  headless_.clock->Advance(3);
  Steps(2);
  EXPECT_EQ(headless_.clock->Sleeps(), (std::vector<std::uint32_t>{10, 10}));
  // Without the focus a frame sleeps the full 10 ms and not the rest of its period: 3 + 10 = 13.
  // With the focus it would have slept 7 and reported 10.
  EXPECT_EQ(Updates(), (std::vector<int>{13, 10}));
  EXPECT_EQ(TGameLog::Current().focus_changes, (std::vector<bool>{false}));
}

TEST_F(FrameLoop, FullScreenWithoutFocusSkipsFramesAndRestartsTheClockOnReturn) {
  SetOptions({{"FullScreenMode", "yes"}});
  ASSERT_TRUE(engine_->ApplyOptions());
  Message(WM_KILLFOCUS);
  Steps(5);
  EXPECT_TRUE(Updates().empty());
  // A skipped frame still sleeps, so the loop doesn't spin while another program is in front.
  EXPECT_EQ(headless_.clock->Sleeps().size(), 5u);
  headless_.clock->Advance(1000);
  Message(WM_SETFOCUS);
  headless_.clock->Advance(4);
  Steps(1);
  // The clock restarts with the focus message: 4 ms pass, the frame sleeps 6 and reports 10. The
  // second spent away does not reach the game as one huge step.
  EXPECT_EQ(Updates(), (std::vector<int>{10})) << "only the time since the focus came back";
}

TEST_F(FrameLoop, MinimisedEngineWaitsForMessagesAndAnyOtherCommandWakesIt) {
  Message(WM_SYSCOMMAND, SC_MINIMIZE);
  EXPECT_FALSE(engine_->IsActive());
  EXPECT_TRUE(headless_.window->IsMinimized());
  // Called when the window waits with an empty queue. It plays the player restoring the window;
  // with no message to come, the wait would have no end.
  headless_.window->SetIdleHandler([this] { headless_.window->Inject({WM_SYSCOMMAND, SC_RESTORE, 0}); });
  Steps(1);  // waits; the restore arrives
  EXPECT_TRUE(Updates().empty());
  // This step only handles the restore command and makes the engine active; the frame follows in
  // the next one.
  Steps(1);
  EXPECT_TRUE(engine_->IsActive());
  Steps(1);
  EXPECT_EQ(Updates().size(), 1u);
  EXPECT_EQ(headless_.window->EndlessWaits(), 0);
}

TEST_F(FrameLoop, RefusedCloseKeepsRunningAndAgreedCloseEndsAtTheQuitMessage) {
  // The refusal must leave the window and the loop as they were, which the one update below shows.
  TGameLog::Current().agree_to_close = false;
  Message(WM_CLOSE);
  Steps(1);
  EXPECT_TRUE(headless_.window->Exists());
  EXPECT_FALSE(engine_->IsQuitting());
  EXPECT_EQ(Updates().size(), 1u);

  TGameLog::Current().agree_to_close = true;
  Message(WM_SYSKEYDOWN, VK_F4, 1 | KF_ALT_DOWN);  // Alt+F4
  EXPECT_EQ(TGameLog::Current().close_queries, 2);
  EXPECT_FALSE(headless_.window->Exists());
  EXPECT_FALSE(engine_->IsActive());
  // An agreed close destroys the window at once but ends the program only through the queue, so
  // two more steps are needed and neither may run an update.
  Steps(2);  // the posted close no longer asks the game; then the quit message
  EXPECT_EQ(TGameLog::Current().close_queries, 2);
  EXPECT_TRUE(engine_->IsQuitting());
  EXPECT_EQ(Updates().size(), 1u);
}

TEST_F(FrameLoop, KeysAndCharactersReachTheGameWithTheirCodes) {
  Message(WM_KEYDOWN, VK_LEFT, 1);
  Message(WM_CHAR, 0xE9, 1);
  Message(WM_KEYUP, VK_LEFT, 1 | KF_WAS_DOWN | KF_RELEASED);
  // Alt with a key comes as the key menu command and reaches the game as a character with
  // the Alt bit; an unhandled one goes on to the window.
  Message(WM_SYSCHAR, 'f', 1 | KF_ALT_DOWN);
  Message(WM_SYSCHAR, 'u', 1 | KF_ALT_DOWN);
  // The Alt characters arrive as WM_CHAR with only the Alt bit left; the repeat count of 1 is
  // dropped. 'u' is logged as well, though the game reports it as unhandled.
  EXPECT_EQ(TGameLog::Current().keys, (Inputs{{WM_KEYDOWN, VK_LEFT, 1},
                                               {WM_CHAR, 0xE9, 1},
                                               {WM_KEYUP, VK_LEFT, 1 | KF_WAS_DOWN | KF_RELEASED},
                                               {WM_CHAR, 'f', KF_ALT_DOWN},
                                               {WM_CHAR, 'u', KF_ALT_DOWN}}));
  EXPECT_EQ(engine_->WindowProc({WM_CHAR, 'u', 1}), 1) << "unhandled";
  EXPECT_EQ(engine_->WindowProc({WM_CHAR, 'a', 1}), 0) << "handled";
}

TEST_F(FrameLoop, MouseMessagesCarryTheClientPointAndButtonsButNotTheWheel) {
  Message(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, PackPoint(12, 34));
  // The packed halves are 16 bits wide, so 65535 is -1 read as signed: a point just left of the
  // client area. It must pass through unchanged.
  Message(WM_MOUSEMOVE, MK_LBUTTON, PackPoint(65535, 2));
  Message(WM_MBUTTONDBLCLK, MK_MBUTTON, PackPoint(1, 1));
  Message(WM_MOUSEWHEEL, std::uintptr_t{120} << 16, PackPoint(5, 5));
  EXPECT_EQ(TGameLog::Current().mice, (Inputs{{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, PackPoint(12, 34)},
                                               {WM_MOUSEMOVE, MK_LBUTTON, PackPoint(65535, 2)},
                                               {WM_MBUTTONDBLCLK, MK_MBUTTON, PackPoint(1, 1)}}));
}

TEST_F(FrameLoop, InputWaitsUntilTheEngineIsActive) {
  engine_->Close();
  // WindowProc is called directly, because Message would also step the engine and let it work on
  // the pending close.
  engine_->WindowProc({WM_KEYDOWN, 'A', 1});
  engine_->WindowProc({WM_LBUTTONDOWN, MK_LBUTTON, PackPoint(1, 1)});
  EXPECT_TRUE(TGameLog::Current().keys.empty());
  EXPECT_TRUE(TGameLog::Current().mice.empty());
}

TEST_F(FrameLoop, MessageHookSeesWhatGoesToTheDefaultHandling) {
  std::vector<std::uint32_t> hooked;
  engine_->SetMessageHook([&](const TMessage& m) { hooked.push_back(m.message); });
  Message(WM_KEYDOWN, 'A', 1);   // the game's
  Message(WM_SETFOCUS);          // passed on
  Message(WM_MOUSEWHEEL);        // passed on
  // The hook refers to the local vector, which is gone by the time TearDown finishes the engine,
  // so it must be cleared within the test.
  engine_->ClearMessageHook();
  Message(WM_KILLFOCUS);
  EXPECT_EQ(hooked, (std::vector<std::uint32_t>{WM_SETFOCUS, WM_MOUSEWHEEL}));
}

TEST_F(FrameLoop, GameCursorHidesTheSystemCursorOnlyOverTheClientArea) {
  THeadlessWindow& window = *headless_.window;
  // The hit-test message carries screen coordinates, so the client points are converted first; x =
  // -5 lies just left of the client area.
  const TPoint inside = window.ClientToScreen({10, 10});
  const TPoint outside = window.ClientToScreen({-5, 10});
  engine_->HideSystemCursor();
  EXPECT_FALSE(window.IsCursorShown());
  Message(WM_NCHITTEST, 0, PackPoint(outside.x, outside.y));
  EXPECT_TRUE(window.IsCursorShown());
  // Repeated on purpose: a second message from outside must not show the cursor again, and one
  // from inside hides it.
  Message(WM_NCHITTEST, 0, PackPoint(outside.x, outside.y));
  Message(WM_NCHITTEST, 0, PackPoint(inside.x, inside.y));
  EXPECT_FALSE(window.IsCursorShown());
  const int changes = window.CursorChanges();
  engine_->HideSystemCursor();  // no change: shown or hidden once per change only
  EXPECT_EQ(window.CursorChanges(), changes);
  engine_->ShowSystemCursor();
  Message(WM_NCHITTEST, 0, PackPoint(outside.x, outside.y));
  EXPECT_TRUE(window.IsCursorShown());
  // Show and the message after it both want the cursor visible, but together they count as one
  // change.
  EXPECT_EQ(window.CursorChanges(), changes + 1);
}

}  // namespace
}  // namespace qm::testing
