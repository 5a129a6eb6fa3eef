#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

// The backend for tests and CI: no window system and no screen. Messages are injected by the
// test, presented frames are kept in memory, and the clock moves only when told to.
namespace qm::platform {

class TManualClock : public IClock {
 public:
  std::uint32_t Milliseconds() override { return now_; }
  // Sleeping moves the clock on by the time slept.
  void Sleep(std::uint32_t ms) override;
  void BeginTimerPeriod(std::uint32_t ms) override;
  void EndTimerPeriod(std::uint32_t ms) override;

  void Set(std::uint32_t now) { now_ = now; }
  void Advance(std::uint32_t ms) { now_ += ms; }
  const std::vector<std::uint32_t>& Sleeps() const { return sleeps_; }
  void ClearSleeps() { sleeps_.clear(); }
  // Requests of the 1 ms period, and those not yet ended.
  int TimerPeriodRequests() const { return period_requests_; }
  int OpenTimerPeriods() const { return open_periods_; }

 private:
  std::uint32_t now_ = 0;
  std::vector<std::uint32_t> sleeps_;
  int period_requests_ = 0;
  int open_periods_ = 0;
};

class THeadlessWindow : public TWindowBase {
 public:
  bool Create(const std::string& title) override;
  bool Exists() const override { return exists_; }
  std::string GetCaption() const override { return caption_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  TRect GetWorkArea() override { return work_area_; }
  void SetWindowed(int client_width, int client_height, TPoint position) override;
  void SetFullScreen() override;
  TPoint GetPosition() override { return full_screen_ ? TPoint{} : position_; }
  void Show() override { visible_ = true; minimized_ = false; }
  bool IsVisible() const override { return visible_; }
  bool IsMinimized() const override { return minimized_; }
  TPoint ClientToScreen(TPoint point) override;
  TPoint ScreenToClient(TPoint point) override;
  void ShowCursor(bool visible) override;
  TPoint GetCursorPos() override { return cursor_; }
  void SetCursorPos(TPoint point) override { cursor_ = point; }

  // Test side.
  void Inject(const TMessage& message) { Enqueue(message); }
  // Runs when the engine waits for a message and none is queued; it may inject some.
  void SetIdleHandler(std::function<void()> handler) { idle_handler_ = std::move(handler); }
  // Waits that found no message and nothing that could bring one: a desktop window would
  // block there for good.
  int EndlessWaits() const { return endless_waits_; }
  void SetWorkArea(const TRect& area) { work_area_ = area; }
  bool IsFullScreen() const { return full_screen_; }
  int ClientWidth() const { return client_width_; }
  int ClientHeight() const { return client_height_; }
  bool IsCursorShown() const { return cursor_shown_; }
  int CursorChanges() const { return cursor_changes_; }
  int CreateCount() const { return create_count_; }

 protected:
  void PumpEvents() override {}
  bool WaitForEvents() override;
  void DestroyWindow() override { exists_ = false; visible_ = false; }
  void Minimize() override { minimized_ = true; }
  void Restore() override { minimized_ = false; }
  std::intptr_t HitTest(TPoint screen_point) override;

 private:
  bool exists_ = false;
  bool visible_ = false;
  bool minimized_ = false;
  bool full_screen_ = false;
  bool cursor_shown_ = true;
  int cursor_changes_ = 0;
  int create_count_ = 0;
  int endless_waits_ = 0;
  int client_width_ = 0;
  int client_height_ = 0;
  std::string caption_;
  TPoint position_;
  TPoint cursor_;
  TRect work_area_{0, 0, 1920, 1040};
  std::function<void()> idle_handler_;
};

enum class TPresentKind { kNone, kBlit, kFlip };

class THeadlessDisplay : public IDisplay {
 public:
  THeadlessDisplay();

  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool SetExclusive(bool exclusive) override;
  TDisplayResult TestCooperativeLevel() override { return cooperative_level_; }
  TDisplayMode GetDesktopMode() override { return desktop_; }
  TDisplayMode GetDisplayMode() override { return mode_ ? *mode_ : desktop_; }
  bool SetDisplayMode(int width, int height, int bits_per_pixel) override;
  bool CreateFlipChain() override;
  bool CreatePrimary() override;
  bool CreateBackBuffer(int width, int height) override;
  bool ReleaseSurfaces() override;
  bool HasPrimary() const override { return has_primary_; }
  bool IsPrimaryLost() override { return has_primary_ && lost_; }
  bool RestoreSurfaces() override;
  std::optional<TPixelFormat> GetBackBufferFormat() override;
  std::optional<TLockedBuffer> LockBackBuffer() override;
  void UnlockBackBuffer() override { locked_ = false; }
  TDisplayResult BlitToScreen(const TRect& source, const TRect& destination) override;
  TDisplayResult Flip() override;

  // Test side.
  void SetDesktopMode(int width, int height, int bits_per_pixel);
  void SetCooperativeLevel(TDisplayResult result) { cooperative_level_ = result; }
  void LoseSurfaces() { lost_ = true; }
  // The next N presentations answer "still drawing" before one goes through.
  void SetStillDrawing(int count) { still_drawing_ = count; }
  void SetCaptureFrames(bool capture) { capture_ = capture; }
  bool IsExclusive() const { return exclusive_; }
  bool HasModeSet() const { return mode_.has_value(); }
  bool HasBackBuffer() const { return !back_buffer_.empty(); }
  bool IsFlipChain() const { return flip_chain_; }
  int BackBufferWidth() const { return back_width_; }
  int BackBufferHeight() const { return back_height_; }
  int BackBufferPitch() const { return pitch_; }
  int Presents() const { return presents_; }
  int Locks() const { return locks_; }
  int PresentAttempts() const { return present_attempts_; }
  TPresentKind LastPresentKind() const { return last_kind_; }
  TRect LastSource() const { return last_source_; }
  TRect LastDestination() const { return last_destination_; }
  // A pixel of the last presented back buffer as 0x00RRGGBB, each channel widened to 8 bits.
  std::uint32_t PresentedPixel(int x, int y) const;
  // The raw bytes of a pixel of the back buffer as it is now.
  const std::uint8_t* BackBufferPixel(int x, int y) const;
  int SurfaceCreations() const { return surface_creations_; }

 private:
  TDisplayResult Present(TPresentKind kind, const TRect& source, const TRect& destination);
  bool AllocateBackBuffer(int width, int height, const TPixelFormat& format);

  bool open_ = false;
  bool exclusive_ = false;
  bool has_primary_ = false;
  bool flip_chain_ = false;
  bool lost_ = false;
  bool locked_ = false;
  bool capture_ = true;
  int still_drawing_ = 0;
  int presents_ = 0;
  int locks_ = 0;
  int present_attempts_ = 0;
  int surface_creations_ = 0;
  TDisplayResult cooperative_level_ = TDisplayResult::kOk;
  TDisplayMode desktop_;
  std::optional<TDisplayMode> mode_;
  TPixelFormat back_format_;
  int back_width_ = 0;
  int back_height_ = 0;
  int pitch_ = 0;
  std::vector<std::uint8_t> back_buffer_;
  std::vector<std::uint8_t> presented_;
  TPixelFormat presented_format_;
  TPresentKind last_kind_ = TPresentKind::kNone;
  TRect last_source_;
  TRect last_destination_;
};

struct THeadless {
  std::shared_ptr<THeadlessWindow> window = std::make_shared<THeadlessWindow>();
  std::shared_ptr<THeadlessDisplay> display = std::make_shared<THeadlessDisplay>();
  std::shared_ptr<TManualClock> clock = std::make_shared<TManualClock>();
  std::shared_ptr<TDesktopLauncher> launcher = std::make_shared<TDesktopLauncher>();

  // Silent unless a test brings a sound library.
  std::shared_ptr<ISoundBackend> sound;

  TPlatform Platform() const { return {window, display, clock, launcher, sound}; }
};

// Decodes a pixel of Format into 0x00RRGGBB, each channel widened to 8 bits.
std::uint32_t DecodePixel(const std::uint8_t* pixel, const TPixelFormat& format);

}  // namespace qm::platform
