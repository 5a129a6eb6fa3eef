// The real window on an X server of its own (Xvfb): the program starts, shows its frame,
// which a screenshot reads back, and ends on the window manager's close request.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config_keys.h"
#include "engine/storage/cipher.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<pid_t> Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
  std::vector<std::string> env_strings(extra_env);
  for (char** e = environ; *e != nullptr; ++e) env_strings.emplace_back(*e);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env_strings) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return std::nullopt;
  return pid;
}

// The exit status once the child has ended within the time, else nothing.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

template <class Check>
bool Eventually(Check check, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (check()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// A pixel of an XWD screenshot as 0xRRGGBB.
std::optional<std::uint32_t> XwdPixel(const std::string& file, int x, int y) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes_stream;
  bytes_stream << in.rdbuf();
  const std::string data = bytes_stream.str();
  if (data.size() < 100) return std::nullopt;
  const auto field = [&](int index) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + index * 4;
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const std::uint32_t header_size = field(0), width = field(4), height = field(5), byte_order = field(7);
  const std::uint32_t bits_per_pixel = field(11), bytes_per_line = field(12);
  const std::uint32_t red_mask = field(14), green_mask = field(15), blue_mask = field(16), colours = field(19);
  if ((bits_per_pixel != 24 && bits_per_pixel != 32) || x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width ||
      static_cast<std::uint32_t>(y) >= height)
    return std::nullopt;
  const std::size_t bytes = bits_per_pixel / 8;
  const std::size_t at = header_size + colours * 12 + static_cast<std::size_t>(y) * bytes_per_line + x * bytes;
  if (at + bytes > data.size()) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + at;
  std::uint32_t raw = 0;
  for (std::size_t i = 0; i < bytes; ++i) raw |= static_cast<std::uint32_t>(p[byte_order == 0 ? i : bytes - 1 - i]) << (8 * i);
  const auto channel = [raw](std::uint32_t mask) { return (raw & mask) >> __builtin_ctz(mask) & 0xFF; };
  return channel(red_mask) << 16 | channel(green_mask) << 8 | channel(blue_mask);
}

// Windows come and go while the test looks at them; Xlib's own handler would end the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

Window FindWindowNamed(Display* display, const char* name) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) != 0 && title != nullptr) {
      if (std::string(title) == name) found = children[i];
      XFree(title);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The screen is 16:9, so that full screen shows bars and wide screen stretches.
class XvfbWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    XSetErrorHandler(IgnoreXErrors);
    for (int n = 90; n < 100 && !display_; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      const std::string name = ":" + std::to_string(n);
      const auto server = Spawn({"Xvfb", name, "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {});
      if (!server) GTEST_SKIP() << "Xvfb cannot be started";
      server_ = *server;
      Eventually([&] { return (display_ = XOpenDisplay(name.c_str())) != nullptr; }, 5s);
      if (display_ != nullptr) {
        display_name_ = name;
      } else {
        StopServer();
      }
    }
    if (display_ == nullptr) GTEST_SKIP() << "Xvfb does not start here";
  }
  void TearDown() override {
    if (program_ > 0 && !WaitFor(program_, 0ms)) {
      ::kill(program_, SIGKILL);
      ::waitpid(program_, nullptr, 0);
    }
    if (display_ != nullptr) XCloseDisplay(display_);
    StopServer();
  }
  void StopServer() {
    if (server_ <= 0) return;
    ::kill(server_, SIGTERM);
    if (!WaitFor(server_, 5s)) {
      ::kill(server_, SIGKILL);
      ::waitpid(server_, nullptr, 0);
    }
    server_ = 0;
  }

  Display* display_ = nullptr;
  std::string display_name_;
  pid_t server_ = 0;
  pid_t program_ = 0;
};

TEST_F(XvfbWindow, ProgramShowsItsFrameAndEndsOnACloseRequest) {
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
  const std::string shot = (folder / "screen.xwd").string();
  for (const Case& c : cases) {
    std::ofstream(folder / "data" / "ini" / "Quillamore.ini")
        << qm::EncryptToHexText(std::string(R"(<game name="colour" type="ColourGame" )") + c.attributes + "/>",
                                qm::config::kEngineDataKey);
    // SDL's dummy sound driver: no sound card is needed. The window system's libraries (D-Bus,
    // the GL drivers) keep allocations to the end of the process; the sanitizer build checks
    // our own code for leaks in the other tests.
    const auto program = Spawn({WINDOW_TEST_GAME},
                               {"DISPLAY=" + display_name_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(program.has_value());
    program_ = *program;

    Window window = 0;
    ASSERT_TRUE(Eventually([&] { return (window = FindWindowNamed(display_, "Quillamore")) != 0; }))
        << c.name << ": no window with the caption";
    XWindowAttributes attributes{};
    ASSERT_TRUE(Eventually([&] {
      return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable &&
             attributes.width == c.width && attributes.height == c.height;
    })) << c.name << ": the window is " << attributes.width << " x " << attributes.height;

    std::optional<std::uint32_t> inside;
    std::optional<std::uint32_t> outside;
    EXPECT_TRUE(Eventually([&] {
      const auto xwd = Spawn({"xwd", "-root", "-silent", "-display", display_name_, "-out", shot}, {});
      if (!xwd || WaitFor(*xwd, 5s) != 0) return false;
      inside = XwdPixel(shot, c.inside_x, c.inside_y);
      outside = XwdPixel(shot, c.outside_x, c.outside_y);
      return inside == 0x2A7FD4u && outside != 0x2A7FD4u;
    })) << c.name << ": the screenshot shows " << std::hex << inside.value_or(0) << " and " << outside.value_or(0);

    Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    Atom delete_window = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = protocols;
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(delete_window);
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &close);
    XFlush(display_);
    EXPECT_EQ(WaitFor(program_, 10s), 0) << c.name << ": the program did not end on the close request";
    program_ = 0;
  }
}

}  // namespace
