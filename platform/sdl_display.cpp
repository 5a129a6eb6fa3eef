#include "platform/sdl_display.h"

#include <algorithm>

namespace qm::platform {

TSdlDisplay::~TSdlDisplay() { Close(); }

bool TSdlDisplay::Open() {
  if (video_->window == nullptr) return false;
  if (video_->renderer == nullptr) {
    video_->renderer = SDL_CreateRenderer(video_->window, -1, 0);
    if (video_->renderer == nullptr) video_->renderer = SDL_CreateRenderer(video_->window, -1, SDL_RENDERER_SOFTWARE);
    if (video_->renderer == nullptr) return false;
  }
  SDL_SetRenderDrawColor(video_->renderer, 0, 0, 0, 255);
  exclusive_ = false;
  return true;
}

void TSdlDisplay::Close() {
  ReleaseSurfaces();
  video_->DestroyRenderer();
  exclusive_ = false;
  mode_.reset();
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
  int bits = static_cast<int>(SDL_BYTESPERPIXEL(desktop.format)) * 8;
  if (bits == 16 && SDL_BITSPERPIXEL(desktop.format) == 15) bits = 15;
  return {desktop.w, desktop.h, PixelFormatOfDepth(bits).value_or(*PixelFormatOfDepth(32))};
}

TDisplayMode TSdlDisplay::GetDisplayMode() { return mode_ ? *mode_ : GetDesktopMode(); }

bool TSdlDisplay::SetDisplayMode(int width, int height, int bits_per_pixel) {
  const auto format = PixelFormatOfDepth(bits_per_pixel);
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
  pitch_ = (row + 15) & ~15;
  back_buffer_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height), 0);
  return CreateTexture();
}

bool TSdlDisplay::CreateTexture() {
  video_->DestroyTexture();
  const Uint32 texture_format = SDL_MasksToPixelFormatEnum(format_.bits_per_pixel, format_.red_mask,
                                                           format_.green_mask, format_.blue_mask, 0);
  if (texture_format == SDL_PIXELFORMAT_UNKNOWN) return false;
  video_->texture = SDL_CreateTexture(video_->renderer, texture_format, SDL_TEXTUREACCESS_STREAMING, width_, height_);
  video_->lost = false;
  uploaded_ = false;
  return video_->texture != nullptr;
}

bool TSdlDisplay::CreateFlipChain() {
  if (!IsOpen() || !exclusive_) return false;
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
  video_->DestroyTexture();
  back_buffer_.clear();
  back_buffer_.shrink_to_fit();
  has_primary_ = false;
  flip_chain_ = false;
  width_ = height_ = pitch_ = 0;
  return true;
}

bool TSdlDisplay::RestoreSurfaces() {
  if (!has_primary_) return false;
  if (back_buffer_.empty()) {
    video_->lost = false;
    return true;
  }
  return CreateTexture();
}

std::optional<TPixelFormat> TSdlDisplay::GetBackBufferFormat() {
  if (back_buffer_.empty()) return std::nullopt;
  return format_;
}

std::optional<TLockedBuffer> TSdlDisplay::LockBackBuffer() {
  if (back_buffer_.empty()) return std::nullopt;
  uploaded_ = false;
  return TLockedBuffer{back_buffer_.data(), pitch_, width_, height_};
}

TDisplayResult TSdlDisplay::Present(const TRect& source, const TRect& window_destination) {
  if (!has_primary_ || video_->texture == nullptr) return TDisplayResult::kFailed;
  if (video_->lost) return TDisplayResult::kSurfaceLost;
  const SDL_Rect src{source.left, source.top, source.Width(), source.Height()};
  const SDL_Rect dst{window_destination.left, window_destination.top, window_destination.Width(),
                     window_destination.Height()};
  if (!uploaded_) {
    // The whole buffer: a later presentation may show another part of it.
    if (SDL_UpdateTexture(video_->texture, nullptr, back_buffer_.data(), pitch_) != 0) return TDisplayResult::kFailed;
    uploaded_ = true;
  }
  SDL_RenderClear(video_->renderer);
  if (SDL_RenderCopy(video_->renderer, video_->texture, &src, &dst) != 0) return TDisplayResult::kFailed;
  SDL_RenderPresent(video_->renderer);
  return TDisplayResult::kOk;
}

TDisplayResult TSdlDisplay::BlitToScreen(const TRect& source, const TRect& destination) {
  const TRect clipped{std::max(source.left, 0), std::max(source.top, 0), std::min(source.right, width_),
                      std::min(source.bottom, height_)};
  if (clipped.Width() <= 0 || clipped.Height() <= 0) return TDisplayResult::kFailed;
  return Present(clipped, video_->ScreenToWindow(destination));
}

TDisplayResult TSdlDisplay::Flip() {
  if (!flip_chain_) return TDisplayResult::kFailed;
  const TRect whole{0, 0, width_, height_};
  return Present(whole, video_->HasMode() ? video_->ModeArea() : video_->WindowArea());
}

}  // namespace qm::platform
