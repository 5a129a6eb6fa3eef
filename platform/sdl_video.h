#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/geometry.h"

namespace qm::platform {

// What the SDL window and the SDL display share: the window, its renderer and the texture
// that shows the back buffer, and the display mode that full screen pretends to have.
struct TSdlVideo {
  TSdlVideo() = default;
  TSdlVideo(const TSdlVideo&) = delete;
  TSdlVideo& operator=(const TSdlVideo&) = delete;
  ~TSdlVideo();

  bool InitVideo();
  void DestroyTexture();
  void DestroyRenderer();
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
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool full_screen = false;
  int mode_width = 0;
  int mode_height = 0;
  // The renderer lost its textures (the device was reset); the back buffer must be shown anew.
  bool lost = false;
};

}  // namespace qm::platform
