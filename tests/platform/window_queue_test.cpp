/*
 * Checks the message queue and the default message handling through the headless window. The
 * fixture's window procedure notes each message and passes it to DefaultWindowProc, so messages
 * which the default handling sends in turn show up in the same list, in order. Dispatching calls
 * the procedure directly, while posted and injected messages wait in the queue until they are
 * peeked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"

namespace qm::platform {
namespace {

// The queue and the default handling shared by every backend, seen through the headless one.
class WindowDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.Create("caption"));
    // The message is noted before it is handled; the other way round, nested messages such as
    // WM_DESTROY would stand before the one that caused them.
    window_.SetWindowProc([this](const TMessage& m) {
      received_.push_back(m);
      return window_.DefaultWindowProc(m);
    });
  }
  THeadlessWindow window_;
  std::vector<TMessage> received_;
};

TEST_F(WindowDefaults, CloseDestroysTheWindowAndTheProcedureHearsOfIt) {
  window_.DispatchMessage({WM_CLOSE, 0, 0});
  EXPECT_FALSE(window_.Exists());
  EXPECT_EQ(received_, (std::vector<TMessage>{{WM_CLOSE, 0, 0}, {WM_DESTROY, 0, 0}}));
  window_.Destroy();  // nothing left to destroy
  EXPECT_EQ(received_.size(), 2u);
}

TEST_F(WindowDefaults, AltF4AsksToCloseThroughTheSystemCommand) {
  window_.DispatchMessage({WM_SYSKEYDOWN, VK_F4, 1 | KF_ALT_DOWN});
  // Each step causes the next: the key asks for SC_CLOSE, that sends WM_CLOSE, and its default
  // handling destroys the window.
  EXPECT_EQ(received_, (std::vector<TMessage>{{WM_SYSKEYDOWN, VK_F4, 1 | KF_ALT_DOWN},
                                              {WM_SYSCOMMAND, SC_CLOSE, 0},
                                              {WM_CLOSE, 0, 0},
                                              {WM_DESTROY, 0, 0}}));
  received_.clear();
  // The first half destroyed the window, so a new one is needed to see that it survives the key
  // without the Alt flag.
  ASSERT_TRUE(window_.Create("again"));
  window_.DispatchMessage({WM_SYSKEYDOWN, VK_F4, 1});  // F10-style system key without Alt
  EXPECT_TRUE(window_.Exists());
}

TEST_F(WindowDefaults, SystemCharacterBecomesTheKeyMenuCommandWithTheCharacter) {
  window_.DispatchMessage({WM_SYSCHAR, 'f', 1 | KF_ALT_DOWN});
  ASSERT_EQ(received_.size(), 2u);
  EXPECT_EQ(received_[1], (TMessage{WM_SYSCOMMAND, SC_KEYMENU, 'f'}));
}

TEST_F(WindowDefaults, MinimiseAndRestoreIgnoreTheLowFourBitsOfTheCommand) {
  // The added 2 lies in the low four bits; comparing the whole value with SC_MINIMIZE would miss
  // the command.
  window_.DispatchMessage({WM_SYSCOMMAND, SC_MINIMIZE | 0x2, 0});
  EXPECT_TRUE(window_.IsMinimized());
  window_.DispatchMessage({WM_SYSCOMMAND, SC_RESTORE, 0});
  EXPECT_FALSE(window_.IsMinimized());
}

TEST_F(WindowDefaults, HitTestTellsTheClientAreaFromTheRest) {
  // The client area covers x 200 to 299 and y 300 to 349, so 199 is one pixel too far left and 350
  // the first row below.
  window_.SetWindowed(100, 50, {200, 300});
  EXPECT_EQ(window_.DispatchMessage({WM_NCHITTEST, 0, PackPoint(250, 320)}), HTCLIENT);
  EXPECT_EQ(window_.DispatchMessage({WM_NCHITTEST, 0, PackPoint(199, 320)}), HTNOWHERE);
  EXPECT_EQ(window_.DispatchMessage({WM_NCHITTEST, 0, PackPoint(250, 350)}), HTNOWHERE);
}

TEST_F(WindowDefaults, QueueKeepsOrderAndPeekingDoesNotRemove) {
  window_.PostMessage({WM_CLOSE, 0, 0});
  window_.Inject({WM_KEYDOWN, 'A', 1});
  // The exit code travels as the first parameter of WM_QUIT, behind the messages already waiting.
  window_.PostQuitMessage(3);
  EXPECT_EQ(window_.PeekMessage(false), (TMessage{WM_CLOSE, 0, 0}));
  EXPECT_EQ(window_.PeekMessage(true), (TMessage{WM_CLOSE, 0, 0}));
  EXPECT_EQ(window_.PeekMessage(true), (TMessage{WM_KEYDOWN, 'A', 1}));
  EXPECT_EQ(window_.PeekMessage(true), (TMessage{WM_QUIT, 3, 0}));
  EXPECT_FALSE(window_.PeekMessage(true).has_value());
}

TEST_F(WindowDefaults, WaitingNeverBlocksOnAWindowThatIsGone) {
  // With the queue empty, waiting calls the idle handler, whose injected message ends the wait.
  window_.SetIdleHandler([this] { window_.Inject({WM_SETFOCUS, 0, 0}); });
  window_.WaitMessage();
  EXPECT_EQ(window_.PeekMessage(true), (TMessage{WM_SETFOCUS, 0, 0}));
  EXPECT_EQ(window_.EndlessWaits(), 0);

  // Without the handler nothing could supply a message, so returning depends on the window being
  // gone.
  window_.SetIdleHandler(nullptr);
  window_.Destroy();
  window_.WaitMessage();  // returns: nothing can come to a destroyed window
  EXPECT_EQ(window_.EndlessWaits(), 0);
}

}  // namespace
}  // namespace qm::platform
