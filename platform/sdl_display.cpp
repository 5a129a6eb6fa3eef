/*
 * Draws the engine's picture in plain memory and copies it to the window. A caller opens the
 * display, creates a primary with a back buffer or a flip chain, writes through LockBackBuffer,
 * then calls BlitToScreen or Flip, which both end in Present. The flip chain also needs exclusive
 * access first. The window, the emulated mode's size and the repaint flag live in the TSdlVideo
 * shared with the window, so a mode set here also changes how the window maps coordinates.
 */
#include "platform/sdl_display.h"

#include <algorithm>

namespace qm::platform {

TSdlDisplay::~TSdlDisplay() { Close(); }

bool TSdlDisplay::Open() {
  // The window must exist already; Open never makes one.
  if (video_->window == nullptr) return false;
  open_ = true;
  exclusive_ = false;
  return true;
}

void TSdlDisplay::Close() {
  ReleaseSurfaces();
  open_ = false;
  exclusive_ = false;
  mode_.reset();
  // The shared size goes with mode_, otherwise HasMode could stay true and cursor positions would
  // still be scaled to the old mode.
  video_->mode_width = video_->mode_height = 0;
}

bool TSdlDisplay::SetExclusive(bool exclusive) {
  if (!IsOpen()) return false;
  exclusive_ = exclusive;
  if (!exclusive) {
    mode_.reset();
    video_->mode_width = video_->mode_height = 0;
  }
  return true;
}

TDisplayResult TSdlDisplay::TestCooperativeLevel() {
  return IsOpen() ? TDisplayResult::kOk : TDisplayResult::kFailed;
}

TDisplayMode TSdlDisplay::GetDesktopMode() {
  SDL_DisplayMode desktop{};
  const int index = video_->window != nullptr ? SDL_GetWindowDisplayIndex(video_->window) : 0;
  if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &desktop) != 0) return {};
  // Whole bytes are counted because SDL reports 24 bits for a 32-bit format with an unused byte.
  // The next line restores 15 for two-byte formats that use only 15 bits.
  int bits = static_cast<int>(SDL_BYTESPERPIXEL(desktop.format)) * 8;
  if (bits == 16 && SDL_BITSPERPIXEL(desktop.format) == 15) bits = 15;
  return {desktop.w, desktop.h, PixelFormatOfDepth(bits).value_or(*PixelFormatOfDepth(32))};
}

TDisplayMode TSdlDisplay::GetDisplayMode() { return mode_ ? *mode_ : GetDesktopMode(); }

bool TSdlDisplay::SetDisplayMode(int width, int height, int bits_per_pixel) {
  const auto format = PixelFormatOfDepth(bits_per_pixel);
  // A refused request leaves the previous mode in force.
  if (!IsOpen() || !exclusive_ || !format || width <= 0 || height <= 0) return false;
  mode_ = TDisplayMode{width, height, *format};
  video_->mode_width = width;
  video_->mode_height = height;
  return true;
}

bool TSdlDisplay::AllocateBackBuffer(int width, int height, const TPixelFormat& format) {
  if (width <= 0 || height <= 0) return false;
  format_ = format;
  width_ = width;
  height_ = height;
  const int row = width * ((format.bits_per_pixel + 7) / 8);
  // Rows are padded to a multiple of 16 bytes: 101 pixels of 16 bits take 202 bytes, and (202 +
  // 15) & ~15 gives 208. Writers must step by the pitch, not by the width.
  pitch_ = (row + 15) & ~15;
  back_buffer_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height), 0);
  FreePicture();
  const Uint32 surface_format = SDL_MasksToPixelFormatEnum(format.bits_per_pixel, format.red_mask,
                                                           format.green_mask, format.blue_mask, 0);
  if (surface_format == SDL_PIXELFORMAT_UNKNOWN) return false;
  // The surface uses back_buffer_'s memory without copying it, so it has to be made again whenever
  // that memory is reallocated.
  picture_ = SDL_CreateRGBSurfaceWithFormatFrom(back_buffer_.data(), width, height, format.bits_per_pixel, pitch_,
                                                surface_format);
  return picture_ != nullptr;
}

void TSdlDisplay::FreePicture() {
  if (picture_ != nullptr) SDL_FreeSurface(picture_);
  picture_ = nullptr;
  shown_ = false;
}

bool TSdlDisplay::CreateFlipChain() {
  if (!IsOpen() || !exclusive_) return false;
  // Without a mode set, this is the desktop's mode.
  const TDisplayMode mode = GetDisplayMode();
  if (!AllocateBackBuffer(mode.width, mode.height, mode.format)) return false;
  has_primary_ = true;
  flip_chain_ = true;
  return true;
}

bool TSdlDisplay::CreatePrimary() {
  if (!IsOpen()) return false;
  has_primary_ = true;
  flip_chain_ = false;
  return true;
}

bool TSdlDisplay::CreateBackBuffer(int width, int height) {
  if (!IsOpen()) return false;
  return AllocateBackBuffer(width, height, GetDisplayMode().format);
}

bool TSdlDisplay::ReleaseSurfaces() {
  // The surface goes before the memory it points to.
  FreePicture();
  back_buffer_.clear();
  back_buffer_.shrink_to_fit();
  has_primary_ = false;
  flip_chain_ = false;
  width_ = height_ = pitch_ = 0;
  return true;
}

bool TSdlDisplay::RestoreSurfaces() {
  if (!has_primary_) return false;
  // The memory here is not lost, so restoring only makes the next Present draw again.
  video_->needs_repaint = true;
  return true;
}

std::optional<TPixelFormat> TSdlDisplay::GetBackBufferFormat() {
  if (back_buffer_.empty()) return std::nullopt;
  return format_;
}

std::optional<TLockedBuffer> TSdlDisplay::LockBackBuffer() {
  if (back_buffer_.empty()) return std::nullopt;
  // Cleared on locking because UnlockBackBuffer does nothing: from here on the caller may write,
  // and Present must not skip the copy.
  shown_ = false;
  return TLockedBuffer{back_buffer_.data(), pitch_, width_, height_};
}

TDisplayResult TSdlDisplay::Present(const TRect& source, const TRect& window_destination) {
  if (!has_primary_ || picture_ == nullptr) return TDisplayResult::kFailed;
  const bool same_areas = source == shown_source_ && window_destination == shown_destination_;
  if (shown_ && same_areas && !video_->needs_repaint) return TDisplayResult::kOk;
  // Fetched for each presentation, since a resize makes the earlier pointer invalid.
  SDL_Surface* window_surface = SDL_GetWindowSurface(video_->window);
  if (window_surface == nullptr) return TDisplayResult::kFailed;
  // Around a picture that moved, or on a window that lost its contents, black.
  if (!same_areas || video_->needs_repaint) SDL_FillRect(window_surface, nullptr, SDL_MapRGB(window_surface->format, 0, 0, 0));
  SDL_Rect src{source.left, source.top, source.Width(), source.Height()};
  SDL_Rect dst{window_destination.left, window_destination.top, window_destination.Width(),
               window_destination.Height()};
  const bool scaled = src.w != dst.w || src.h != dst.h;
  if ((scaled ? SDL_BlitScaled(picture_, &src, window_surface, &dst) : SDL_BlitSurface(picture_, &src, window_surface, &dst)) != 0)
    return TDisplayResult::kFailed;
  if (SDL_UpdateWindowSurface(video_->window) != 0) return TDisplayResult::kFailed;
  // Recorded only after the update succeeded, so a failed presentation is tried again in full.
  shown_ = true;
  shown_source_ = source;
  shown_destination_ = window_destination;
  video_->needs_repaint = false;
  return TDisplayResult::kOk;
}

TDisplayResult TSdlDisplay::BlitToScreen(const TRect& source, const TRect& destination) {
  const TRect clipped{std::max(source.left, 0), std::max(source.top, 0), std::min(source.right, width_),
                      std::min(source.bottom, height_)};
  // Without a back buffer width_ and height_ are 0, so this fails too.
  if (clipped.Width() <= 0 || clipped.Height() <= 0) return TDisplayResult::kFailed;
  return Present(clipped, video_->ScreenToWindow(destination));
}

TDisplayResult TSdlDisplay::Flip() {
  if (!flip_chain_) return TDisplayResult::kFailed;
  const TRect whole{0, 0, width_, height_};
  // A 640x480 mode in a 1920x1080 window fills 1440x1080, starting at x = 240.
  return Present(whole, video_->HasMode() ? video_->ModeArea() : video_->WindowArea());
}

}  // namespace qm::platform
