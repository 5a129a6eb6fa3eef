/*
 * Runs a program on an Xvfb server of its own and plays the user through Xlib and XTest. Start
 * brings up the server, learns its display number through a pipe and connects; Launch then puts
 * one program on that display, and WaitForWindow records the title by which its window is found.
 * Window screenshots, pointer moves and keys go through CurrentWindow, which searches for the
 * title again when the remembered window is no longer shown. The waiting methods compare repeated
 * screenshots outside the masks.
 */
#include "tests/support/xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/child_process.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace qm::testing {
namespace {

using namespace std::chrono_literals;

// Generous: a machine running eight builds can take seconds to start a server.
constexpr auto kServerStartLimit = 30s;
constexpr auto kProgramStopGrace = 3s;
// Keys pressed closer together than the server's millisecond clock would share a timestamp,
// and a release followed by a press at the same time reads as auto-repeat to clients.
constexpr unsigned long kKeyGapMs = 5;

// Windows come and go while the test looks at them; Xlib's own handler would end the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The display number Xvfb writes to the descriptor once it accepts connections.
std::optional<int> ReadDisplayNumber(int fd, std::chrono::milliseconds limit) {
  // The number may arrive in pieces, so bytes are gathered until the newline: "1" alone could
  // still become "12".
  std::string text;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left <= 0ms) return std::nullopt;
    pollfd ready{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes round again, and the time left is worked out afresh
    // from the fixed end.
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[32];
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got <= 0) return std::nullopt;  // the server ended before it was ready
    text.append(chunk, static_cast<std::size_t>(got));
  }
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Looks only at direct children of the root window, which is enough while no window manager wraps
// windows in frames. The first viewable match ends the search; 0 means there is none.
Window FindViewableWindow(Display* display, const std::string& title) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      XWindowAttributes attributes{};
      if (title == name && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable)
        found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Scales one colour channel to 0..255. With mask 0xF800 the shift is 11 and the maximum 31, so raw
// 0x8000 gives 16 * 255 / 31 = 131. A zero mask returns early because __builtin_ctzl is undefined
// for 0.
std::uint32_t Channel(unsigned long raw, unsigned long mask) {
  if (mask == 0) return 0;
  const unsigned long value = (raw & mask) >> __builtin_ctzl(mask);
  const unsigned long top = mask >> __builtin_ctzl(mask);
  return static_cast<std::uint32_t>(top == 0xFF ? value : value * 255 / top);
}

std::optional<ScreenPicture> ReadWindow(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
    return std::nullopt;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  ScreenPicture picture(image->width, image->height);
  // This layout already holds 0xRRGGBB in a 32-bit word, so a little-endian host can copy whole
  // pixels; others go through XGetPixel and Channel.
  const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                     image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int y = 0; y < image->height; ++y) {
    if (plain) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
      for (int x = 0; x < image->width; ++x) picture.at(x, y) = row[x] | 0xFF000000;
      continue;
    }
    for (int x = 0; x < image->width; ++x) {
      const unsigned long raw = XGetPixel(image, x, y);
      picture.at(x, y) = 0xFF000000 | Channel(raw, image->red_mask) << 16 | Channel(raw, image->green_mask) << 8 |
                         Channel(raw, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return picture;
}

bool SameOutsideMasks(const ScreenPicture& a, const ScreenPicture& b, const std::vector<ScreenRect>& masks) {
  return !ComparePictures(a, b, masks).has_value();
}

}  // namespace

// [Server]

std::unique_ptr<XvfbSession> XvfbSession::Start(int screen_width, int screen_height, std::string* why) {
  const auto fail = [why](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return nullptr;
  };
  // Xlib keeps one error handler for the whole process, so this stays in force after the session
  // ends.
  XSetErrorHandler(IgnoreXErrors);
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return fail("no pipe for Xvfb's display number");
  const std::string screen = std::to_string(screen_width) + "x" + std::to_string(screen_height) + "x24";
  SpawnOptions xvfb;
  xvfb.arguments = {"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", screen, "-nolisten", "tcp"};
  xvfb.quiet = true;
  xvfb.inherited_fds = {pipe_fds[1]};
  const auto server = SpawnProcess(xvfb);
  ::close(pipe_fds[1]);
  // The parent's write end is closed by now, so a server that dies early shows as end of file at
  // once instead of using up the 30 seconds.
  const std::optional<int> number = server ? ReadDisplayNumber(pipe_fds[0], kServerStartLimit) : std::nullopt;
  ::close(pipe_fds[0]);
  if (!server) return fail("Xvfb cannot be started (is it installed?)");

  std::unique_ptr<XvfbSession> session(new XvfbSession());
  // From here the session owns the server: a failing return below destroys the session, whose
  // destructor stops the process.
  session->server_ = *server;
  if (!number) return fail("Xvfb did not report a display within its time");
  session->display_name_ = ":" + std::to_string(*number);
  Eventually([&] { return (session->display_ = XOpenDisplay(session->display_name_.c_str())) != nullptr; }, 10s);
  if (session->display_ == nullptr) return fail("cannot connect to Xvfb on " + session->display_name_);
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(session->display_, &event_base, &error_base, &major, &minor))
    return fail("Xvfb has no XTest extension");
  return session;
}

// The order matters: the program ends while its display still exists, and the connection closes
// before the server stops, because Xlib exits the whole process when a connection breaks.
XvfbSession::~XvfbSession() {
  StopProgram();
  if (display_ != nullptr) XCloseDisplay(display_);
  StopProcess(server_, 5s);
}

// [Program]

bool XvfbSession::Launch(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                         const std::string& working_folder) {
  // The old program has to end before its data folder is replaced, as the assignment below
  // destroys the previous ScratchFolder.
  StopProgram();
  data_home_ = std::make_unique<ScratchFolder>();
  // The window system's libraries (D-Bus, the GL drivers) keep allocations to the end of the
  // process; the sanitizer build checks our own code for leaks in the other tests.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // detect_leaks=0 comes last because a later sanitizer option overrides an earlier one:
  // halt_on_error=1 becomes halt_on_error=1:detect_leaks=0.
  std::vector<std::string> env = {
      "DISPLAY=" + display_name_,
      "SDL_VIDEODRIVER=x11",
      "SDL_AUDIODRIVER=dummy",
      "XDG_DATA_HOME=" + data_home_->path(),
      std::string("ASAN_OPTIONS=") + (asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") +
          "detect_leaks=0",
  };
  env.insert(env.end(), environment.begin(), environment.end());
  SpawnOptions program;
  program.arguments = arguments;
  program.environment = std::move(env);
  program.working_folder = working_folder;
  const auto pid = SpawnProcess(program);
  if (!pid) return false;
  program_ = *pid;
  return true;
}

// Without a program this returns nothing at once. An exit code is handed out once; a second call
// returns nothing.
std::optional<int> XvfbSession::WaitForExit(std::chrono::milliseconds limit) {
  if (program_ <= 0) return std::nullopt;
  const std::optional<int> code = WaitForProcess(program_, limit);
  // The system may reuse a finished process's id, so StopProgram must not find it here. With the
  // title cleared, CurrentWindow returns 0 without a search.
  if (code) program_ = 0, window_ = 0, title_.clear();
  return code;
}

void XvfbSession::StopProgram() {
  if (program_ > 0) StopProcess(program_, kProgramStopGrace);
  program_ = 0;
  window_ = 0;
  title_.clear();
}

// [Window]

bool XvfbSession::WaitForWindow(const std::string& title, std::chrono::milliseconds limit) {
  title_ = title;
  window_ = 0;
  return Eventually([&] { return CurrentWindow() != 0; }, limit);
}

// Callers ask here each time instead of keeping an id, so a replaced window is noticed at the next
// call. Though const, this may update window_, raise the new window and move the focus. Returns 0
// while no title is set.
unsigned long XvfbSession::CurrentWindow() const {
  XWindowAttributes attributes{};
  if (window_ != 0 && XGetWindowAttributes(display_, window_, &attributes) != 0 && attributes.map_state == IsViewable)
    return window_;
  // SDL replaces its window when it changes how it draws (a renderer for the window surface):
  // the program's window is whichever has the title now.
  window_ = title_.empty() ? 0 : FindViewableWindow(display_, title_);
  if (window_ != 0) {
    // No window manager hands out the focus here; clients only post text to a focused window.
    XRaiseWindow(display_, window_);
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    Sync();
  }
  return window_;
}

// The position in the attributes is relative to the parent window, so the corner (0, 0) is
// translated to root coordinates instead.
ScreenRect XvfbSession::WindowBounds() const {
  XWindowAttributes attributes{};
  const Window window = CurrentWindow();
  if (window == 0 || XGetWindowAttributes(display_, window, &attributes) == 0) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

// This is only a request: the program decides whether to quit. Format 32 makes the receiver read
// data.l, and NoEventMask directs the event to the client that created the window.
void XvfbSession::CloseWindow() {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = CurrentWindow();
  close.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, close.xclient.window, False, NoEventMask, &close);
  Sync();
}

// [Pictures]

std::optional<ScreenPicture> XvfbSession::Screenshot() const { return ReadWindow(display_, CurrentWindow()); }

std::optional<ScreenPicture> XvfbSession::ScreenshotWholeScreen() const {
  return ReadWindow(display_, DefaultRootWindow(display_));
}

// Counts equal shots in a row, the first included. With three required, the shots A, B, B, B count
// 1, 1, 2, 3 and the last B is returned.
std::optional<ScreenPicture> XvfbSession::WaitForRest(const std::vector<ScreenRect>& masks, RestRule rule,
                                                      std::chrono::milliseconds limit) const {
  std::optional<ScreenPicture> previous;
  int equal = 0;
  const bool rested = Eventually(
      [&] {
        std::optional<ScreenPicture> shot = Screenshot();
        if (!shot) {
          // An unreadable window breaks the row, so shots from before and after the gap are not
          // counted together.
          previous.reset(), equal = 0;
          return false;
        }
        equal = previous && SameOutsideMasks(*previous, *shot, masks) ? equal + 1 : 1;
        previous = std::move(shot);
        return equal >= rule.equal_shots;
      },
      limit, rule.interval);
  return rested ? previous : std::nullopt;
}

bool XvfbSession::WaitForChange(const ScreenPicture& from, const std::vector<ScreenRect>& masks,
                                std::chrono::milliseconds limit) const {
  return Eventually(
      [&] {
        const std::optional<ScreenPicture> shot = Screenshot();
        return shot && !SameOutsideMasks(from, *shot, masks);
      },
      limit);
}

::testing::AssertionResult XvfbSession::MatchesReference(const std::string& name, std::chrono::milliseconds limit,
                                                         const ReferenceFolders& folders) const {
  const MaskList masks = ReferenceMasks(name, folders);
  if (!masks.error.empty()) return ::testing::AssertionFailure() << masks.error;
  const bool updating = UpdatingReferences();
  // Six shots 200 ms apart span five gaps, one second of stillness; a comparison uses the default
  // three shots at 100 ms.
  const RestRule rule = updating ? RestRule{200ms, 6} : RestRule{};
  const auto end = std::chrono::steady_clock::now() + limit;
  ::testing::AssertionResult result = ::testing::AssertionFailure() << name << ": the window never came to rest";
  // A still picture that does not match may be a pause in a transition, so another is taken while
  // time remains.
  do {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    const std::optional<ScreenPicture> picture = WaitForRest(masks.rects, rule, std::max(left, 0ms));
    // After an earlier mismatch, result still holds that comparison rather than the message about
    // never coming to rest.
    if (!picture) break;
    result = qm::testing::MatchesReference(name, *picture, folders);
    // Waiting longer brings no reference that is not there.
    if (result || updating || !std::filesystem::exists(ReferencePath(name, folders))) break;
  } while (std::chrono::steady_clock::now() < end);
  return result;
}

// [Input]

void XvfbSession::Sync() const { XSync(display_, False); }

// The window's place is looked up for each move: with its corner at (100, 50), MoveTo(20, 30) goes
// to (120, 80) on the screen. XTest's last argument is a delay, and CurrentTime is 0.
void XvfbSession::MoveTo(int x, int y) {
  const ScreenRect bounds = WindowBounds();
  XTestFakeMotionEvent(display_, DefaultScreen(display_), bounds.x + x, bounds.y + y, CurrentTime);
  Sync();
}

void XvfbSession::Press(int button) {
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, CurrentTime);
  Sync();
}

void XvfbSession::Release(int button) {
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
  Sync();
}

void XvfbSession::Click(int x, int y, int button) {
  MoveTo(x, y);
  Press(button);
  Release(button);
}

// Multiplying before dividing makes the last step land exactly on the end point: from 20 to 120 in
// five steps, x is 40, 60, 80, 100, 120. With zero steps the pointer stays at the start.
void XvfbSession::Drag(int from_x, int from_y, int to_x, int to_y, int button, int steps) {
  MoveTo(from_x, from_y);
  Press(button);
  for (int i = 1; i <= steps; ++i) MoveTo(from_x + (to_x - from_x) * i / steps, from_y + (to_y - from_y) * i / steps);
  Release(button);
}

// Finds the key and whether it needs Shift: level 0 is the plain key, level 1 the shifted one, so
// on a US map 'a' and 'A' share a keycode. A symbol on neither level of the first group gives
// nothing.
std::optional<XvfbSession::KeyStroke> XvfbSession::StrokeFor(KeySymbol symbol) const {
  const KeyCode code = XKeysymToKeycode(display_, symbol);
  if (code == 0) return std::nullopt;
  if (XkbKeycodeToKeysym(display_, code, 0, 0) == symbol) return KeyStroke{code, false};
  if (XkbKeycodeToKeysym(display_, code, 0, 1) == symbol) return KeyStroke{code, true};
  return std::nullopt;
}

// Modifiers go down in the given order and come up in reverse, so the key is pressed and released
// while all are held.
void XvfbSession::Stroke(const std::vector<unsigned>& held, unsigned keycode) {
  for (unsigned modifier : held) XTestFakeKeyEvent(display_, modifier, True, kKeyGapMs);
  XTestFakeKeyEvent(display_, keycode, True, kKeyGapMs);
  XTestFakeKeyEvent(display_, keycode, False, kKeyGapMs);
  for (auto it = held.rbegin(); it != held.rend(); ++it) XTestFakeKeyEvent(display_, *it, False, kKeyGapMs);
  Sync();
}

bool XvfbSession::Key(KeySymbol key, std::initializer_list<KeySymbol> modifiers) {
  // Called for its effect: if the program has replaced its window, the new one gets the focus
  // before the keys arrive.
  CurrentWindow();
  const std::optional<KeyStroke> stroke = StrokeFor(key);
  if (!stroke) return false;
  // All keycodes are worked out before the first event, so returning false leaves no modifier held
  // down.
  std::vector<unsigned> held;
  for (KeySymbol modifier : modifiers) {
    const std::optional<KeyStroke> modifier_stroke = StrokeFor(modifier);
    if (!modifier_stroke) return false;
    held.push_back(modifier_stroke->keycode);
  }
  if (stroke->shifted) {
    const std::optional<KeyStroke> shift = StrokeFor(XK_Shift_L);
    if (!shift) return false;
    held.push_back(shift->keycode);
  }
  Stroke(held, stroke->keycode);
  return true;
}

// The whole text is checked before any of it is typed, so a refused character at the end leaves
// nothing half typed.
bool XvfbSession::TypeText(const std::string& text) {
  std::vector<KeySymbol> symbols;
  for (char c : text) {
    if (c == '\n') symbols.push_back(XK_Return);
    else if (c == '\t') symbols.push_back(XK_Tab);
    // Printable ASCII's key symbols are its character codes.
    else if (c >= 0x20 && c <= 0x7E) symbols.push_back(static_cast<KeySymbol>(c));
    else return false;
    if (!StrokeFor(symbols.back())) return false;
  }
  for (KeySymbol symbol : symbols) Key(symbol);
  return true;
}

}  // namespace qm::testing
