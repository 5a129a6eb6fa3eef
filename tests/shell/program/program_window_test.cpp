// The real program on an X server of its own (Xvfb), started in its folder as `make run`
// starts it: the logos and the splash pass, the main screen's picture reaches the window, and
// the window manager's close request ends the program.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/abstract_object.h"
#include "engine/resource/png_decoder.h"
#include "tests/support/scratch_folder.h"
#include "widgets/widget_classes.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<pid_t> Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env,
                           const std::string& folder = {}) {
  std::vector<std::string> env_strings(extra_env);
  for (char** e = environ; *e != nullptr; ++e) env_strings.emplace_back(*e);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env_strings) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return pid;
}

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
bool Eventually(Check check, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (check()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

// A pixel of an XWD screenshot of a 24- or 32-bit screen as 0xRRGGBB.
std::optional<std::uint32_t> XwdPixel(const std::string& file, int x, int y) {
  std::ifstream in(file, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 100) return std::nullopt;
  const auto field = [&](int index) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + index * 4;
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
  };
  const std::uint32_t header_size = field(0), width = field(4), height = field(5), byte_order = field(7);
  const std::uint32_t bits_per_pixel = field(11), bytes_per_line = field(12);
  const std::uint32_t red_mask = field(14), green_mask = field(15), blue_mask = field(16), colours = field(19);
  if ((bits_per_pixel != 24 && bits_per_pixel != 32) || x < 0 || y < 0 || static_cast<std::uint32_t>(x) >= width ||
      static_cast<std::uint32_t>(y) >= height || red_mask == 0 || green_mask == 0 || blue_mask == 0)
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

// A pixel of a painted picture as 0xRRGGBB.
std::optional<std::uint32_t> PicturePixel(const std::string& file, int x, int y) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint32_t> pixels;
  int width = 0;
  const bool ok = qm::DecodePngImage(data, [&](int w, int h, bool) {
    width = w;
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    return pixels.data();
  });
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  if (!ok || at >= pixels.size()) return std::nullopt;
  return pixels[at] & 0xFFFFFF;
}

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

// The shipped screens need the toolkit's effect group, pictures and controls.
bool ShippedWidgetsBuiltIn() {
  qm::RegisterWidgetClasses();
  for (const char* type : {"appearance_effect_widget", "image_widget", "SequenceControl", "ProgressBarControl"}) {
    if (qm::ClassRegistry::Instance().Find(type) == nullptr) return false;
  }
  return true;
}

class ProgramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ShippedWidgetsBuiltIn()) GTEST_SKIP() << "the widget classes of the shipped screens are not in this build";
    XSetErrorHandler(IgnoreXErrors);
    for (int n = 80; n < 90 && !display_; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      const std::string name = ":" + std::to_string(n);
      const auto server = Spawn({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
      if (!server) GTEST_SKIP() << "Xvfb cannot be started";
      server_ = *server;
      Eventually([&] { return (display_ = XOpenDisplay(name.c_str())) != nullptr; }, 5s);
      if (display_ != nullptr) display_name_ = name;
      else StopServer();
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

TEST_F(ProgramWindow, ReachesTheMainScreenAndEndsOnACloseRequest) {
  const qm::testing::ScratchFolder data_home;
  const qm::testing::ScratchFolder shots;
  const std::string shot = shots.path("screen.xwd");
  // A point of the sand at the foot of the main screen, which neither the logos nor the splash show.
  constexpr int kProbeX = 700, kProbeY = 740;
  const auto expected = PicturePixel(std::string(QM_PAINTED_PICTURES) + "/screens/main_background.png", kProbeX, kProbeY);
  ASSERT_TRUE(expected.has_value());

  const auto program = Spawn({QM_PROGRAM},
                             {"DISPLAY=" + display_name_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                              "XDG_DATA_HOME=" + data_home.path(), "ASAN_OPTIONS=detect_leaks=0"},
                             QM_GAME_DIR);
  ASSERT_TRUE(program.has_value());
  program_ = *program;

  Window window = 0;
  ASSERT_TRUE(Eventually([&] { return (window = FindWindowNamed(display_, "Quillamore")) != 0; }, 20s))
      << "no window with the caption";
  XWindowAttributes attributes{};
  ASSERT_TRUE(Eventually([&] {
    return XGetWindowAttributes(display_, window, &attributes) != 0 && attributes.map_state == IsViewable &&
           attributes.width == 1024 && attributes.height == 768;
  }, 20s)) << "the window is " << attributes.width << " x " << attributes.height;
  int left = 0, top = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &left, &top, &child);

  std::optional<std::uint32_t> seen;
  EXPECT_TRUE(Eventually([&] {
    const auto xwd = Spawn({"xwd", "-root", "-silent", "-display", display_name_, "-out", shot}, {});
    if (!xwd || WaitFor(*xwd, 5s) != 0) return false;
    seen = XwdPixel(shot, left + kProbeX, top + kProbeY);
    return seen == expected;
  }, 30s)) << "the screenshot shows " << std::hex << seen.value_or(0) << " where the main screen has " << *expected;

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
  EXPECT_EQ(WaitFor(program_, 10s), 0) << "the program did not end on the close request";
  program_ = 0;
}

}  // namespace
