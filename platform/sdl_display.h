#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/sdl_video.h"

namespace qm::platform {

// The display on SDL: the back buffer is memory of ours in the display mode's pixel format,
// shown through a streaming texture of that same format. A display mode is not switched on
// the monitor: the full-screen window shows the mode's picture scaled to fit the desktop.
class TSdlDisplay : public IDisplay {
 public:
  explicit TSdlDisplay(std::shared_ptr<TSdlVideo> video) : video_(std::move(video)) {}
  ~TSdlDisplay() override;

  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return video_->renderer != nullptr; }
  bool SetExclusive(bool exclusive) override;
  TDisplayResult TestCooperativeLevel() override;
  TDisplayMode GetDesktopMode() override;
  TDisplayMode GetDisplayMode() override;
  bool SetDisplayMode(int width, int height, int bits_per_pixel) override;
  bool CreateFlipChain() override;
  bool CreatePrimary() override;
  bool CreateBackBuffer(int width, int height) override;
  bool ReleaseSurfaces() override;
  bool HasPrimary() const override { return has_primary_; }
  bool IsPrimaryLost() override { return has_primary_ && video_->lost; }
  bool RestoreSurfaces() override;
  std::optional<TPixelFormat> GetBackBufferFormat() override;
  std::optional<TLockedBuffer> LockBackBuffer() override;
  void UnlockBackBuffer() override {}
  TDisplayResult BlitToScreen(const TRect& source, const TRect& destination) override;
  TDisplayResult Flip() override;

 private:
  bool AllocateBackBuffer(int width, int height, const TPixelFormat& format);
  bool CreateTexture();
  TDisplayResult Present(const TRect& source, const TRect& window_destination);

  std::shared_ptr<TSdlVideo> video_;
  bool exclusive_ = false;
  bool has_primary_ = false;
  bool flip_chain_ = false;
  std::optional<TDisplayMode> mode_;
  TPixelFormat format_;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  std::vector<std::uint8_t> back_buffer_;
  // The texture already shows the back buffer: nothing was locked since the last upload.
  bool uploaded_ = false;
};

}  // namespace qm::platform
