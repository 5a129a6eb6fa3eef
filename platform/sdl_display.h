#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/sdl_video.h"

namespace qm::platform {

// The display on SDL: the back buffer is memory of ours in the display mode's pixel format,
// blitted (converted, and scaled where the sizes differ) into the window's own surface. A
// display mode is not switched on the monitor: the full-screen window shows the mode's
// picture scaled to fit the desktop. A presentation that would show what the window shows
// already (nothing locked since, the same areas, the window intact) does nothing.
class TSdlDisplay : public IDisplay {
 public:
  explicit TSdlDisplay(std::shared_ptr<TSdlVideo> video) : video_(std::move(video)) {}
  ~TSdlDisplay() override;

  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }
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
  // The window's surface is never lost: SDL makes it again when the window changes.
  bool IsPrimaryLost() override { return false; }
  bool RestoreSurfaces() override;
  std::optional<TPixelFormat> GetBackBufferFormat() override;
  std::optional<TLockedBuffer> LockBackBuffer() override;
  void UnlockBackBuffer() override {}
  TDisplayResult BlitToScreen(const TRect& source, const TRect& destination) override;
  TDisplayResult Flip() override;

 private:
  bool AllocateBackBuffer(int width, int height, const TPixelFormat& format);
  void FreePicture();
  TDisplayResult Present(const TRect& source, const TRect& window_destination);

  std::shared_ptr<TSdlVideo> video_;
  bool open_ = false;
  bool exclusive_ = false;
  bool has_primary_ = false;
  bool flip_chain_ = false;
  std::optional<TDisplayMode> mode_;
  TPixelFormat format_;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  std::vector<std::uint8_t> back_buffer_;
  // The back buffer's memory as a surface, for the blits into the window.
  SDL_Surface* picture_ = nullptr;
  // The window shows Source of the back buffer in Destination, and nothing was locked since.
  bool shown_ = false;
  TRect shown_source_;
  TRect shown_destination_;
};

}  // namespace qm::platform
