#pragma once

// A real X server of the test's own (Xvfb, on a display it picks itself, so tests run side by
// side) and one program on it at a time, driven as a player would through XTest: pointer moves,
// clicks and drags, keys and typed text, the window manager's close request; and screenshots
// of the program's window, waited for until the picture is at rest.
//
//   auto session = XvfbSession::Start();
//   if (!session) GTEST_SKIP() << why;
//   session->Launch({program}, {}, folder);          // a fresh XDG_DATA_HOME each time
//   session->WaitForWindow("Quillamore");
//   session->Click(512, 400);
//   EXPECT_TRUE(session->MatchesReference("main_screen"));
//   session->CloseWindow();
//   EXPECT_EQ(session->WaitForExit(), 0);
//
// Coordinates are the window's client area, (0, 0) at its top left.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/reference_screens.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_picture.h"

struct _XDisplay;

namespace qm::testing {

// An X key symbol (XK_Return, XK_F4 from <X11/keysym.h>, which defines nothing else).
using KeySymbol = unsigned long;

// When a picture counts as at rest: `equal_shots` screenshots in a row, `interval` apart,
// equal outside the masks.
struct RestRule {
  std::chrono::milliseconds interval{100};
  int equal_shots = 3;
};

class XvfbSession {
 public:
  // Nothing when Xvfb is missing or does not come up within the limit; `why` says which.
  static std::unique_ptr<XvfbSession> Start(int screen_width = 1280, int screen_height = 1024,
                                            std::string* why = nullptr);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  const std::string& display_name() const { return display_name_; }

  // [Program] Starts `arguments` (ending any program still running) with DISPLAY, SDL's X11
  // video and dummy sound drivers, and XDG_DATA_HOME set to a fresh folder, then `environment`
  // over those; false when it cannot be started.
  bool Launch(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
              const std::string& working_folder = {});
  // The program's XDG_DATA_HOME; it stays until the next Launch, so saved files can be read.
  std::string data_home() const { return data_home_ ? data_home_->path() : std::string(); }
  // The exit code (128 + signal), or nothing while it runs past the limit.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds{30});

  // [Window] Waits for a top-level window of that title to be shown, then gives it the keyboard
  // (again whenever the program replaces it by another of the same title).
  bool WaitForWindow(const std::string& title, std::chrono::milliseconds limit = std::chrono::seconds{30});
  // The client area in screen coordinates (empty once the window is gone).
  ScreenRect WindowBounds() const;
  // The window manager's close request (WM_DELETE_WINDOW).
  void CloseWindow();

  // [Pictures] The window's client area, or nothing when it cannot be read.
  std::optional<ScreenPicture> Screenshot() const;
  std::optional<ScreenPicture> ScreenshotWholeScreen() const;
  // The first picture at rest outside the masks, or nothing within the limit.
  std::optional<ScreenPicture> WaitForRest(const std::vector<ScreenRect>& masks = {}, RestRule rule = {},
                                           std::chrono::milliseconds limit = std::chrono::seconds{30}) const;
  // True once a screenshot differs from `from` outside the masks.
  bool WaitForChange(const ScreenPicture& from, const std::vector<ScreenRect>& masks = {},
                     std::chrono::milliseconds limit = std::chrono::seconds{30}) const;
  // The window at rest against the reference `name` and the masks beside it. A screen that is
  // still on its way (a load that stalls a fade under a busy machine) gets until `limit` to
  // arrive; a reference is written only from a picture that stayed unchanged for a second.
  ::testing::AssertionResult MatchesReference(const std::string& name, std::chrono::milliseconds limit = std::chrono::seconds{20},
                                              const ReferenceFolders& folders = DefaultReferenceFolders()) const;

  // [Input] Buttons are X's: 1 left, 2 middle, 3 right, 4 and 5 the wheel.
  void MoveTo(int x, int y);
  void Press(int button = 1);
  void Release(int button = 1);
  void Click(int x, int y, int button = 1);
  // Press at the start, `steps` moves along the line, release at the end.
  void Drag(int from_x, int from_y, int to_x, int to_y, int button = 1, int steps = 10);
  // Press and release `key` while the modifiers (XK_Alt_L, XK_Shift_L, ...) are held; false when
  // the keyboard map has no key for one of them.
  bool Key(KeySymbol key, std::initializer_list<KeySymbol> modifiers = {});
  // Printable ASCII, '\n' as Return and '\t' as Tab, with Shift where the character needs it;
  // false (and nothing typed) for any other character.
  bool TypeText(const std::string& text);

 private:
  XvfbSession() = default;
  void StopProgram();
  unsigned long CurrentWindow() const;
  void Sync() const;
  struct KeyStroke {
    unsigned keycode;
    bool shifted;
  };
  std::optional<KeyStroke> StrokeFor(KeySymbol symbol) const;
  void Stroke(const std::vector<unsigned>& held, unsigned keycode);

  pid_t server_ = 0;
  pid_t program_ = 0;
  _XDisplay* display_ = nullptr;
  std::string display_name_;
  std::string title_;
  mutable unsigned long window_ = 0;
  std::unique_ptr<ScratchFolder> data_home_;
};

}  // namespace qm::testing
