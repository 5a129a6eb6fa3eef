#pragma once

#include "platform/geometry.h"

namespace qm {

// Where the game's picture goes in full screen. In wide-screen mode on a desktop whose
// proportions differ from the game's, the desktop mode stays, the back buffer is the game
// widened (or heightened) to the desktop's proportions with the picture centred in it, and
// the presentation stretches that area over the whole desktop.
struct TFullScreenGeometry {
  bool wide_screen_active = false;
  platform::TRect whole_screen;  // the desktop, while wide screen is active
  platform::TRect game_rect;     // the presented area of the back buffer
  int extra_width = 0;
  int extra_height = 0;
  int byte_offset = 0;           // where the picture's rows start in the back buffer
  int row_offset = 0;            // the picture's first row in the back buffer
};

TFullScreenGeometry ComputeFullScreenGeometry(int desktop_width, int desktop_height, int width, int height,
                                              int depth, bool wide_screen);

// A desktop point of the stretched wide-screen picture in game coordinates, held inside
// 0..Width and 0..Height (Clamped tells whether it had to be).
platform::TPoint DesktopToGame(platform::TPoint desktop, const TFullScreenGeometry& geometry, int width,
                               int height, bool* clamped = nullptr);
// A game point in desktop coordinates of the stretched wide-screen picture.
platform::TPoint GameToDesktop(platform::TPoint game, const TFullScreenGeometry& geometry);

}  // namespace qm
