#pragma once

#include <cstdint>
#include <optional>

#include "platform/geometry.h"

namespace qm::platform {

// Bits per pixel and channel masks of a display mode or a surface.
struct TPixelFormat {
  int bits_per_pixel = 0;
  std::uint32_t red_mask = 0;
  std::uint32_t green_mask = 0;
  std::uint32_t blue_mask = 0;
  friend bool operator==(const TPixelFormat&, const TPixelFormat&) = default;
};

// The formats of the display depths: 15 (x1r5g5b5, 16 bits a pixel), 16 (r5g6b5), 24 and 32
// (x8r8g8b8).
// Nothing for other depths.
std::optional<TPixelFormat> PixelFormatOfDepth(int bits_per_pixel);

struct TDisplayMode {
  int width = 0;
  int height = 0;
  TPixelFormat format;
};

struct TLockedBuffer {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;  // bytes from the start of one row to the next
  int width = 0;
  int height = 0;
};

enum class TDisplayResult {
  kOk,
  kStillDrawing,
  kSurfaceLost,
  kWrongMode,          // the desktop mode changed under a windowed display
  kExclusiveElsewhere, // another program holds the screen
  kFailed,
};

// The display: its modes, a primary surface (the screen) and a back buffer in the display's
// pixel format that the engine fills and presents. The back buffer keeps its picture across
// presentations (flipping does not swap it) until it is released, lost or made again.
// Surfaces can be lost (the device went away) and are then restored or made again.
class IDisplay {
 public:
  virtual ~IDisplay() = default;

  // Opens the display for the window at the shared (windowed) level; Close releases the
  // surfaces and gives the desktop its own mode back.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  // Exclusive is full screen: only then can a display mode be set.
  virtual bool SetExclusive(bool exclusive) = 0;
  virtual TDisplayResult TestCooperativeLevel() = 0;
  virtual TDisplayMode GetDesktopMode() = 0;
  // The mode in use: the one set, else the desktop's.
  virtual TDisplayMode GetDisplayMode() = 0;
  virtual bool SetDisplayMode(int width, int height, int bits_per_pixel) = 0;

  // Full screen: the primary surface with a back buffer of the display mode's size (Flip shows
  // it). Windowed: the primary surface alone, then a separate back buffer (BlitToScreen).
  virtual bool CreateFlipChain() = 0;
  virtual bool CreatePrimary() = 0;
  virtual bool CreateBackBuffer(int width, int height) = 0;
  // False when the surfaces could not be described before their release.
  virtual bool ReleaseSurfaces() = 0;
  virtual bool HasPrimary() const = 0;
  virtual bool IsPrimaryLost() = 0;
  virtual bool RestoreSurfaces() = 0;

  virtual std::optional<TPixelFormat> GetBackBufferFormat() = 0;
  virtual std::optional<TLockedBuffer> LockBackBuffer() = 0;
  virtual void UnlockBackBuffer() = 0;
  // Shows Source of the back buffer in Destination (screen coordinates), stretched to fit.
  virtual TDisplayResult BlitToScreen(const TRect& source, const TRect& destination) = 0;
  virtual TDisplayResult Flip() = 0;
};

}  // namespace qm::platform
