/*
 * Applies the display options, owns the life of the display surfaces and brings each frame to the
 * screen. ApplyDisplayOptions enters full screen or a window; both ways drop the old surfaces, and
 * RestoreSurfaces then builds new ones. Per frame, the loop calls CheckSurfaces, then
 * CopyScreenToBackBuffer when needed, then PresentFrame. These steps share display_ready_, which
 * gates surface work, geometry_, which places the picture, and back_buffer_current_, which must be
 * cleared whenever the back buffer may no longer hold the screen's picture.
 */
#include <algorithm>
#include <optional>

#include "engine/core/variant.h"
#include "engine/surface/rect.h"
#include "engine/runtime/engine.h"

namespace qm {

using namespace platform;

namespace {

// A size option: a positive whole number, or nothing (the previous value stays).
std::optional<int> ReadSize(const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value || *value <= 0 || *value > 32767) return std::nullopt;
  return static_cast<int>(*value);
}

// Unlike a size, a depth may be 0: EnterFullScreen then takes the desktop's depth.
std::optional<int> ReadDepth(const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value || *value < 0 || *value > 64) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

bool TEngine::OpenDisplay() {
  if (!platform_.display->Open()) return false;
  return ReadPixelFormat();
}

void TEngine::CloseDisplay() {
  if (!platform_.display->IsOpen()) return;
  // The surfaces go before the display that made them is closed.
  ReleaseSurfaces();
  platform_.display->Close();
}

bool TEngine::ReadPixelFormat() {
  const TDisplayMode mode = platform_.display->GetDisplayMode();
  if (mode.format.bits_per_pixel == 0) return false;
  // In full screen the current mode may be the game's own, so the desktop's depth is noted only
  // outside it.
  if (!full_screen_) desktop_bpp_ = mode.format.bits_per_pixel;
  pixel_format_ = PixelFormatOfMasks(mode.format.bits_per_pixel, mode.format.red_mask, mode.format.green_mask,
                                     mode.format.blue_mask);
  return true;
}

// Takes over the options that differ from the current state and switches the display only if one
// of them matters to it. An unreadable size or depth leaves the old value. The result is that of
// the mode switch, true when none was needed.
bool TEngine::ApplyDisplayOptions() {
  bool display_changed = false;
  bool size_changed = false;
  bool wide_changed = false;
  if (const auto width = ReadSize(OptionText("ScreenWidth")); width && *width != width_) {
    width_ = *width;
    display_changed = size_changed = true;
  }
  if (const auto height = ReadSize(OptionText("ScreenHeight")); height && *height != height_) {
    height_ = *height;
    display_changed = size_changed = true;
  }
  if (const bool full = OptionText("FullScreenMode") == "yes"; full != full_screen_) {
    full_screen_ = full;
    display_changed = true;
  }
  // Wide screen is taken over only in full screen.
  if (const bool wide = OptionText("WideScreenMode") == "yes"; wide != wide_screen_ && full_screen_) {
    wide_screen_ = wide;
    display_changed = wide_changed = true;
  }
  if (const auto depth = ReadDepth(OptionText("ScreenBPP")); depth && *depth != bpp_) {
    bpp_ = *depth;
    // In a window the depth is only remembered for the next switch to full screen.
    if (full_screen_) display_changed = true;
  }
  bool ok = true;
  if (display_changed) {
    if (full_screen_) {
      // Passing through windowed mode closes and reopens the display, so the new full-screen
      // set-up starts from a fresh one. Only the result of EnterFullScreen counts.
      if (wide_changed) EnterWindowed();
      ok = EnterFullScreen();
    } else {
      ok = EnterWindowed();
    }
    RestoreSurfaces(true);
  }
  if (size_changed) {
    screen_->SetSize(width_, height_);
    // The resized screen surface must be copied whole; a copy of the dirty areas alone would not
    // do.
    back_buffer_current_ = false;
  }
  return ok;
}

bool TEngine::EnterFullScreen() {
  IWindow& window = *platform_.window;
  IDisplay& display = *platform_.display;
  if (window_position_known_) window_position_ = window.GetPosition();
  if (!display.SetExclusive(true)) return false;
  // With bpp_ 0 the desktop's depth is used; anything below 15, such as 8, is raised to 16.
  int depth = bpp_ != 0 ? bpp_ : desktop_bpp_;
  if (depth < 15) depth = 16;
  const TDisplayMode desktop = display.GetDesktopMode();
  // In wide screen the desktop's mode stays, so the picture's offset is in its pixels.
  geometry_ = ComputeFullScreenGeometry(desktop.width, desktop.height, width_, height_,
                                        desktop.format.bits_per_pixel, wide_screen_);
  bool ok = true;
  // Without wide screen the display takes the game's own size, so the picture needs no margins and
  // the geometry goes back to zero offsets.
  if (!geometry_.wide_screen_active) {
    ok = display.SetDisplayMode(width_, height_, depth);
    geometry_ = TFullScreenGeometry{};
    geometry_.game_rect = {0, 0, width_, height_};
  }
  display_ready_ = ok;
  if (ok) {
    window.SetFullScreen();
    window.Show();
  }
  ReleaseSurfaces();
  return ok;
}

// Reopens the display, which also reads its pixel format again, then sizes and places the window.
// The window is shown even when the display failed to open; display_ready_ then keeps drawing off.
bool TEngine::EnterWindowed() {
  IWindow& window = *platform_.window;
  CloseDisplay();
  const bool ok = OpenDisplay();
  // Centred only the first time: 800x600 in a 1920x1040 work area at 0,0 lands at 560,220. Later
  // calls reuse the remembered position.
  if (!window_position_known_) {
    const platform::TRect work = window.GetWorkArea();
    window_position_ = {work.left + (work.Width() - width_) / 2, work.top + (work.Height() - height_) / 2};
    window_position_known_ = true;
  }
  window.SetWindowed(width_, height_, window_position_);
  display_ready_ = ok;
  geometry_ = TFullScreenGeometry{};
  geometry_.game_rect = {0, 0, width_, height_};
  window.Show();
  ReleaseSurfaces();
  return ok;
}

// Full screen presents by flipping a chain; a window needs a primary surface and a separate back
// buffer of the game's size. The pixel format is read last, since the mode may have changed since
// it was last known.
bool TEngine::CreateSurfaces() {
  IDisplay& display = *platform_.display;
  const bool ok = full_screen_ ? display.CreateFlipChain()
                               : display.CreatePrimary() && display.CreateBackBuffer(width_, height_);
  return ok && ReadPixelFormat();
}

bool TEngine::ReleaseSurfaces() {
  // Cleared even when there is nothing to release, so the next frame copies the whole screen.
  // Having no primary surface counts as success.
  back_buffer_current_ = false;
  if (!platform_.display->HasPrimary()) return true;
  return platform_.display->ReleaseSurfaces();
}

void TEngine::RestoreSurfaces(bool recreate) {
  back_buffer_current_ = false;
  if (display_ready_) {
    if (recreate) {
      // Restoring in place is left for surfaces that could not be released and are lost; in the
      // other cases they are created anew.
      if (!ReleaseSurfaces() && platform_.display->IsPrimaryLost()) platform_.display->RestoreSurfaces();
      else CreateSurfaces();
    } else {
      platform_.display->RestoreSurfaces();
    }
  }
  // Restarts the frame clock, so the time spent here does not reach the game as elapsed time in
  // the next frame.
  last_frame_ = platform_.clock->Milliseconds();
}

// Tells whether a frame can be drawn now; on false the loop skips both the update and the drawing.
// Lost surfaces are rebuilt once and tested again.
bool TEngine::CheckSurfaces() {
  IDisplay& display = *platform_.display;
  switch (display.TestCooperativeLevel()) {
    case TDisplayResult::kOk: break;
    case TDisplayResult::kWrongMode:
      // A changed display mode stops only full screen; a window goes on and has its surfaces
      // rebuilt if they are lost.
      if (full_screen_) return false;
      break;
    default: return false;
  }
  if (!display.HasPrimary()) return false;
  if (!display.IsPrimaryLost()) return true;
  RestoreSurfaces(true);
  return display.HasPrimary() && !display.IsPrimaryLost();
}

void TEngine::CopyScreenToBackBuffer(const std::vector<qm::TRect>* areas) {
  IDisplay& display = *platform_.display;
  if (!display_ready_) return;
  const auto format = display.GetBackBufferFormat();
  if (!format) return;
  const int bits = format->bits_per_pixel;
  if (bits != 16 && bits != 24 && bits != 32) return;
  const std::uint32_t* source = screen_->GetScanLine(0);
  if (source == nullptr) return;
  const auto locked = display.LockBackBuffer();
  if (!locked) return;
  const int bytes = bits / 8;
  // The geometry holds the margin in bytes, the clipping below needs pixels: 532 bytes at 4 per
  // pixel are 133 columns.
  const int column_offset = geometry_.byte_offset / bytes;
  // Never past the back buffer, whatever sizes the options left behind.
  const qm::TRect whole{0, 0, std::min(screen_->GetWidth(), locked->width - column_offset),
                    std::min(screen_->GetHeight(), locked->height - geometry_.row_offset)};
  const TDisplayPixelFormat pixel_format =
      PixelFormatOfMasks(bits, format->red_mask, format->green_mask, format->blue_mask);
  // The picture's top left pixel, past both margins; areas are then addressed in screen surface
  // coordinates.
  std::uint8_t* picture = locked->pixels + geometry_.byte_offset +
                          static_cast<std::ptrdiff_t>(geometry_.row_offset) * locked->pitch;
  const auto convert = [&](const qm::TRect& area) {
    qm::TRect cut;
    if (!IntersectRects(area, whole, cut)) return;
    const int stride = screen_->GetWidth();
    // The source advances in 32-bit pixels, the target in bytes, hence a stride for one and a
    // pitch for the other.
    ConvertScreenRows(source + static_cast<std::ptrdiff_t>(cut.Top) * stride + cut.Left, stride,
                      cut.Right - cut.Left, cut.Bottom - cut.Top, pixel_format,
                      {picture + static_cast<std::ptrdiff_t>(cut.Top) * locked->pitch + cut.Left * bytes,
                       locked->pitch});
  };
  if (areas == nullptr) {
    convert(whole);
  } else {
    for (const qm::TRect& area : *areas) convert(area);
  }
  display.UnlockBackBuffer();
  // Holds after a partial copy too, because the loop passes areas only when the rest of the buffer
  // was already current.
  back_buffer_current_ = true;
}

void TEngine::PresentFrame() {
  IDisplay& display = *platform_.display;
  if (!display.IsOpen() || !display_ready_) return;
  const platform::TRect game_rect = geometry_.game_rect;
  TDisplayResult result;
  // Repeats only while the display is still busy with earlier drawing; any other result, a failure
  // included, ends the frame, and CheckSurfaces looks at the surfaces before the next one.
  do {
    if (!full_screen_) {
      // The window may have moved, so its client origin is asked for each time.
      const platform::TPoint origin = platform_.window->ClientToScreen({0, 0});
      result = display.BlitToScreen(game_rect, {origin.x, origin.y, origin.x + width_, origin.y + height_});
    } else if (geometry_.wide_screen_active) {
      result = display.BlitToScreen(game_rect, geometry_.whole_screen);
    } else {
      result = display.Flip();
    }
  } while (result == TDisplayResult::kStillDrawing);
}

std::uint32_t TEngine::ColorToPixel(std::uint32_t color) const {
  // The qualifier is needed: inside the class the plain name would find this method, not the free
  // function.
  return display_ready_ ? qm::ColorToPixel(color, pixel_format_) : 0;
}

}  // namespace qm
