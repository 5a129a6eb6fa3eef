#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/geometry.h"

namespace qm::platform {

// What the SDL window and the SDL display share: the window, whether it must be shown anew,
// and the display mode that full screen pretends to have.
struct TSdlVideo {
  TSdlVideo() = default;
  TSdlVideo(const TSdlVideo&) = delete;
  TSdlVideo& operator=(const TSdlVideo&) = delete;
  ~TSdlVideo();

  bool InitVideo();
  void DestroyWindow();

  // The window's area in window pixels.
  TRect WindowArea() const;
  // While a display mode is set, the screen has that size and shows scaled inside the window;
  // otherwise screen and window pixels are the same.
  bool HasMode() const { return full_screen && mode_width > 0 && mode_height > 0; }
  TRect ModeArea() const;
  TPoint WindowToScreen(TPoint window_point) const;
  TPoint ScreenToWindow(TPoint screen_point) const;
  TRect ScreenToWindow(const TRect& screen_rect) const;

  bool video_initialised = false;
  SDL_Window* window = nullptr;
  bool full_screen = false;
  int mode_width = 0;
  int mode_height = 0;
  // The window lost its picture or changed (exposed, resized, restored, focus regained): the
  // next presentation repaints it although the back buffer did not change.
  bool needs_repaint = true;
};

}  // namespace qm::platform
