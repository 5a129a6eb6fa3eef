/*
 * Simulates the clock, window and display in memory by recording what the engine asks of them. The
 * display must be opened first; a flip chain also needs exclusive mode, while a plain primary goes
 * with a separately created back buffer. Pixels written through a lock stay in the back buffer
 * until Present accepts the frame and, when capturing, copies it for PresentedPixel. Lost surfaces
 * refuse locks and presentations until they are restored or a primary is created again.
 */
#include "platform/headless.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qm::platform {

// Returns at once: the sleep is logged and added to now_, which wraps past 0xFFFFFFFF to 0 as
// unsigned arithmetic does.
void TManualClock::Sleep(std::uint32_t ms) {
  sleeps_.push_back(ms);
  now_ += ms;
}

// Counts just the 1 ms period, as EndTimerPeriod does, so matched calls bring open_periods_ back
// to its earlier value while period_requests_ keeps growing.
void TManualClock::BeginTimerPeriod(std::uint32_t ms) {
  if (ms != 1) return;
  ++period_requests_;
  ++open_periods_;
}

void TManualClock::EndTimerPeriod(std::uint32_t ms) {
  if (ms == 1) --open_periods_;
}

// A new window stays hidden until Show; size, position and full-screen state carry over from
// before.
bool THeadlessWindow::Create(const std::string& title) {
  exists_ = true;
  visible_ = false;
  caption_ = title;
  ++create_count_;
  return true;
}

void THeadlessWindow::SetWindowed(int client_width, int client_height, TPoint position) {
  full_screen_ = false;
  client_width_ = client_width;
  client_height_ = client_height;
  position_ = position;
}

// The windowed size and position are kept, but GetPosition answers (0, 0) from here until
// SetWindowed.
void THeadlessWindow::SetFullScreen() { full_screen_ = true; }

TPoint THeadlessWindow::ClientToScreen(TPoint point) {
  // Taken from GetPosition and not position_, so client and screen points coincide in full screen.
  // With a window at (100, 50), client (5, 5) becomes screen (105, 55).
  const TPoint origin = GetPosition();
  return {point.x + origin.x, point.y + origin.y};
}

TPoint THeadlessWindow::ScreenToClient(TPoint point) {
  const TPoint origin = GetPosition();
  return {point.x - origin.x, point.y - origin.y};
}

void THeadlessWindow::ShowCursor(bool visible) {
  cursor_shown_ = visible;
  ++cursor_changes_;
}

bool THeadlessWindow::WaitForEvents() {
  if (idle_handler_) {
    // Calling a copy keeps the running function alive if it replaces itself through
    // SetIdleHandler.
    const auto handler = idle_handler_;
    handler();
    // The handler gets one run per wait; if it leaves no message, the wait is counted as endless
    // and fails instead of blocking.
    if (PeekMessage(false)) return true;
  }
  ++endless_waits_;
  return false;
}

std::intptr_t THeadlessWindow::HitTest(TPoint screen_point) {
  if (full_screen_) return HTCLIENT;
  // The window has no frame or title bar, so a point is either client or nowhere. A width of 800
  // at x 100 takes in 899 but not 900.
  const TRect client{position_.x, position_.y, position_.x + client_width_, position_.y + client_height_};
  return client.Contains(screen_point) ? HTCLIENT : HTNOWHERE;
}

THeadlessDisplay::THeadlessDisplay() { SetDesktopMode(1920, 1080, 32); }

void THeadlessDisplay::SetDesktopMode(int width, int height, int bits_per_pixel) {
  // An unknown depth does not fail here; it leaves the desktop with a default-constructed format.
  desktop_ = {width, height, PixelFormatOfDepth(bits_per_pixel).value_or(TPixelFormat{})};
}

bool THeadlessDisplay::Open() {
  open_ = true;
  exclusive_ = false;
  return true;
}

void THeadlessDisplay::Close() {
  ReleaseSurfaces();
  open_ = false;
  exclusive_ = false;
  mode_.reset();
}

bool THeadlessDisplay::SetExclusive(bool exclusive) {
  if (!open_) return false;
  exclusive_ = exclusive;
  // Without a mode of its own, GetDisplayMode falls back to the desktop's.
  if (!exclusive) mode_.reset();
  return true;
}

bool THeadlessDisplay::SetDisplayMode(int width, int height, int bits_per_pixel) {
  const auto format = PixelFormatOfDepth(bits_per_pixel);
  if (!open_ || !exclusive_ || !format || width <= 0 || height <= 0) return false;
  mode_ = TDisplayMode{width, height, *format};
  return true;
}

bool THeadlessDisplay::AllocateBackBuffer(int width, int height, const TPixelFormat& format) {
  if (width <= 0 || height <= 0 || format.bits_per_pixel == 0) return false;
  back_format_ = format;
  back_width_ = width;
  back_height_ = height;
  // Rows padded past their pixels, so that code which confuses pitch and width shows it.
  pitch_ = width * ((format.bits_per_pixel + 7) / 8) + 32;
  // Every byte starts at zero. A 640-pixel row at 16 bits has a pitch of 640 * 2 + 32 = 1312
  // bytes.
  back_buffer_.assign(static_cast<std::size_t>(pitch_) * static_cast<std::size_t>(height), 0);
  ++surface_creations_;
  return true;
}

bool THeadlessDisplay::CreateFlipChain() {
  if (!open_ || !exclusive_) return false;
  // The back buffer takes the size and format of the current mode, which is the desktop's if
  // SetDisplayMode has not been called.
  const TDisplayMode mode = GetDisplayMode();
  if (!AllocateBackBuffer(mode.width, mode.height, mode.format)) return false;
  has_primary_ = true;
  flip_chain_ = true;
  lost_ = false;
  return true;
}

// Makes no back buffer: Present fails until CreateBackBuffer has supplied one.
bool THeadlessDisplay::CreatePrimary() {
  if (!open_) return false;
  has_primary_ = true;
  flip_chain_ = false;
  lost_ = false;
  return true;
}

bool THeadlessDisplay::CreateBackBuffer(int width, int height) {
  if (!open_) return false;
  return AllocateBackBuffer(width, height, GetDisplayMode().format);
}

bool THeadlessDisplay::ReleaseSurfaces() {
  has_primary_ = false;
  flip_chain_ = false;
  locked_ = false;
  back_buffer_.clear();
  back_width_ = back_height_ = pitch_ = 0;
  return true;
}

bool THeadlessDisplay::RestoreSurfaces() {
  if (!has_primary_) return false;
  lost_ = false;
  return true;
}

std::optional<TPixelFormat> THeadlessDisplay::GetBackBufferFormat() {
  if (back_buffer_.empty()) return std::nullopt;
  return back_format_;
}

std::optional<TLockedBuffer> THeadlessDisplay::LockBackBuffer() {
  // One lock at a time. The returned pointer leads into back_buffer_, so it must not be used after
  // the surfaces are released or allocated anew.
  if (back_buffer_.empty() || locked_ || lost_) return std::nullopt;
  locked_ = true;
  ++locks_;
  return TLockedBuffer{back_buffer_.data(), pitch_, back_width_, back_height_};
}

// The order of the checks decides the answer: missing surfaces come before lost ones, and a lost
// surface does not use up a still-drawing answer. After SetStillDrawing(2), three calls give three
// attempts but one present.
TDisplayResult THeadlessDisplay::Present(TPresentKind kind, const TRect& source, const TRect& destination) {
  ++present_attempts_;
  if (!has_primary_ || back_buffer_.empty()) return TDisplayResult::kFailed;
  if (lost_) return TDisplayResult::kSurfaceLost;
  if (still_drawing_ > 0) {
    --still_drawing_;
    return TDisplayResult::kStillDrawing;
  }
  ++presents_;
  last_kind_ = kind;
  last_source_ = source;
  last_destination_ = destination;
  if (capture_) {
    presented_ = back_buffer_;
    presented_format_ = back_format_;
  }
  return TDisplayResult::kOk;
}

TDisplayResult THeadlessDisplay::BlitToScreen(const TRect& source, const TRect& destination) {
  return Present(TPresentKind::kBlit, source, destination);
}

TDisplayResult THeadlessDisplay::Flip() {
  if (!flip_chain_) return TDisplayResult::kFailed;
  const TDisplayMode mode = GetDisplayMode();
  return Present(TPresentKind::kFlip, {0, 0, back_width_, back_height_}, {0, 0, mode.width, mode.height});
}

// Does no range check: the back buffer must exist and the point must lie inside it.
const std::uint8_t* THeadlessDisplay::BackBufferPixel(int x, int y) const {
  const int bytes = (back_format_.bits_per_pixel + 7) / 8;
  return back_buffer_.data() + static_cast<std::size_t>(y) * pitch_ + static_cast<std::size_t>(x) * bytes;
}

std::uint32_t THeadlessDisplay::PresentedPixel(int x, int y) const {
  if (presented_.empty() || x < 0 || y < 0 || x >= back_width_ || y >= back_height_) return 0;
  const int bytes = (presented_format_.bits_per_pixel + 7) / 8;
  return DecodePixel(presented_.data() + static_cast<std::size_t>(y) * pitch_ + static_cast<std::size_t>(x) * bytes,
                     presented_format_);
}

std::uint32_t DecodePixel(const std::uint8_t* pixel, const TPixelFormat& format) {
  const int bytes = (format.bits_per_pixel + 7) / 8;
  std::uint32_t raw = 0;
  // The lowest byte comes first in memory.
  for (int i = 0; i < bytes; ++i) raw |= static_cast<std::uint32_t>(pixel[i]) << (8 * i);
  auto channel = [raw](std::uint32_t mask) -> std::uint32_t {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    // Moves the channel to the top of 8 bits and leaves the low bits zero, so white in a 5-6-5
    // format decodes to 0xF8FCF8, not 0xFFFFFF. Masks must be contiguous and at most 8 bits wide.
    return ((raw & mask) >> shift) << (8 - bits);
  };
  return (channel(format.red_mask) << 16) | (channel(format.green_mask) << 8) | channel(format.blue_mask);
}

}  // namespace qm::platform
