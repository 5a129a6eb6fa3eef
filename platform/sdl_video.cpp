#include "platform/sdl_video.h"

#include "platform/picture_fit.h"

namespace qm::platform {

TSdlVideo::~TSdlVideo() {
  DestroyWindow();
  if (video_initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool TSdlVideo::InitVideo() {
  if (video_initialised) return true;
  // A drag past the window's edge must not report points outside it.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // A close request of the window is one WM_CLOSE: without this SDL follows the window's own
  // close event with a quit event, and the game would take a second request for an answer
  // to the quit question it has just opened.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  video_initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // The window's surface goes straight to the X server (shared memory). SDL's default puts it
  // through a GL texture: a software rasteriser, with its threads and memory, on a machine
  // without a GPU, for a picture that is made already. Drivers without a surface of their
  // own keep the default.
  const char* driver = video_initialised ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return video_initialised;
}

void TSdlVideo::DestroyWindow() {
  if (window != nullptr) SDL_DestroyWindow(window);
  window = nullptr;
  full_screen = false;
  mode_width = mode_height = 0;
}

TRect TSdlVideo::WindowArea() const {
  int w = 0;
  int h = 0;
  if (window != nullptr) SDL_GetWindowSize(window, &w, &h);
  return {0, 0, w, h};
}

TRect TSdlVideo::ModeArea() const {
  const TRect area = WindowArea();
  return FitInside(mode_width, mode_height, area.Width(), area.Height());
}

TPoint TSdlVideo::WindowToScreen(TPoint window_point) const {
  if (HasMode()) return TargetToPicture(window_point, ModeArea(), mode_width, mode_height);
  if (full_screen || window == nullptr) return window_point;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return {window_point.x + x, window_point.y + y};
}

TPoint TSdlVideo::ScreenToWindow(TPoint screen_point) const {
  if (HasMode()) return PictureToTarget(screen_point, ModeArea(), mode_width, mode_height);
  if (full_screen || window == nullptr) return screen_point;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  return {screen_point.x - x, screen_point.y - y};
}

TRect TSdlVideo::ScreenToWindow(const TRect& screen_rect) const {
  if (!HasMode()) {
    const TPoint origin = ScreenToWindow(TPoint{0, 0});
    return {screen_rect.left + origin.x, screen_rect.top + origin.y, screen_rect.right + origin.x,
            screen_rect.bottom + origin.y};
  }
  const TRect fitted = ModeArea();
  const auto scale = [](int value, int start, int extent, int size) {
    return start + static_cast<int>(static_cast<std::int64_t>(value) * extent / size);
  };
  return {scale(screen_rect.left, fitted.left, fitted.Width(), mode_width),
          scale(screen_rect.top, fitted.top, fitted.Height(), mode_height),
          scale(screen_rect.right, fitted.left, fitted.Width(), mode_width),
          scale(screen_rect.bottom, fitted.top, fitted.Height(), mode_height)};
}

}  // namespace qm::platform
