#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/abstract_object.h"
#include "engine/objects/param_collection.h"
#include "engine/surface/blend_mode.h"
#include "engine/surface/rect.h"
#include "engine/surface/region.h"

namespace qm {

class ISurface;
struct TPixelTarget;
using SurfacePtr = std::shared_ptr<ISurface>;

// A 32-bit software surface. Pixels are 0xAARRGGBB (bytes blue, green, red, alpha), not
// premultiplied; alpha 0 is transparent. Rows run top to bottom with no gap between them:
// GetScanLine(y) is GetScanLine(0) + y x GetWidth().
class ISurface : public virtual IInterface {
 public:
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // 0 x 0 frees the pixels; any other size gets fresh pixels of zero bytes.
  virtual void SetSize(int width, int height) = 0;
  // Row Y; nullptr outside 0..height-1.
  virtual std::uint32_t* GetScanLine(int y) = 0;
  // 0 outside the surface.
  virtual std::uint32_t GetPixel(int x, int y) = 0;
  // Ignored outside the surface and, while the clip flag is set, outside the clip rectangle.
  virtual void SetPixel(int x, int y, std::uint32_t color) = 0;
  virtual bool GetAlphaChannel() = 0;
  // Only the flag changes, not the pixels.
  virtual void SetAlphaChannel(bool value) = 0;
  // Blits SrcRect of Src to DestRect in a BlendMode, without scaling.
  virtual bool Draw(const SurfacePtr& src, const TRect& src_rect, const TRect& dest_rect,
                    std::uint8_t opacity, std::uint8_t mode) = 0;
  // Paints Color through the alpha of MaskRect of Mask.
  virtual bool DrawColor(std::uint32_t color, const SurfacePtr& mask, const TRect& mask_rect,
                         const TRect& dest_rect, std::uint8_t opacity, std::uint8_t mode) = 0;
  // Copies the source pixels whose mask pixel has alpha above 0.
  virtual bool DrawMasked(const SurfacePtr& src, const TRect& src_rect, const SurfacePtr& mask,
                          const TRect& mask_rect, const TRect& dest_rect) = 0;
  // Rotates (Angle in degrees) and scales Src about Pivot; offsets in source pixels.
  virtual bool DrawTransformed(const SurfacePtr& src, const TPoint& pivot, double angle,
                               bool smooth, double zoom_x, double zoom_y, double offset_x,
                               double offset_y) = 0;
  // Scales Src over the whole destination; a negative zoom mirrors.
  virtual bool DrawScaled(const SurfacePtr& src, bool smooth, double zoom_x, double zoom_y,
                          double offset_x, double offset_y) = 0;
  // Copies Src with its top-left at a fractional position.
  virtual bool DrawAt(const SurfacePtr& src, double x, double y) = 0;
  // Sets the clip flag and rectangle; Draw and DrawColor no longer run per dirty rectangle.
  virtual void SetClipRect(bool enabled, const TRect& rect) = 0;
  // Adds Rect to the dirty region; Draw and DrawColor then paint only inside the region.
  virtual void AddDirtyRect(const TRect& rect) = 0;
  // Empties the dirty region and turns clipping off.
  virtual void ClearDirtyRects() = 0;
  // The rectangle outside which Draw and DrawColor change nothing: the bounding box of the
  // dirty region, else the clip rectangle; nothing when they may touch the whole surface.
  // Lets callers skip drawing that would not show.
  virtual std::optional<TRect> GetDrawBounds() { return std::nullopt; }
  // No range check: (X, Y) must lie inside the surface.
  virtual std::uint32_t* GetPixelAddress(int x, int y) = 0;
  virtual std::uint32_t GetPixelFast(int x, int y) = 0;
  // Every byte 0, alpha included.
  virtual void Clear() = 0;
  // Sets "PixelsCount", "TransparentCount" (alpha at most AlphaThreshold) and "OpaqueCount"
  // (alpha above it) in Params; false when Params is nil.
  virtual bool GetStatistics(const ParamCollectionPtr& params, int alpha_threshold) = 0;
};

// The surface of the engine: the screen, decoded images, widget caches and temporaries.
class TSurface : public TAbstractObject, public ISurface {
 public:
  int GetWidth() override { return width_; }
  int GetHeight() override { return height_; }
  void SetSize(int width, int height) override;
  std::uint32_t* GetScanLine(int y) override;
  std::uint32_t GetPixel(int x, int y) override;
  void SetPixel(int x, int y, std::uint32_t color) override;
  bool GetAlphaChannel() override { return alpha_channel_; }
  void SetAlphaChannel(bool value) override { alpha_channel_ = value; }
  bool Draw(const SurfacePtr& src, const TRect& src_rect, const TRect& dest_rect,
            std::uint8_t opacity, std::uint8_t mode) override;
  bool DrawColor(std::uint32_t color, const SurfacePtr& mask, const TRect& mask_rect,
                 const TRect& dest_rect, std::uint8_t opacity, std::uint8_t mode) override;
  bool DrawMasked(const SurfacePtr& src, const TRect& src_rect, const SurfacePtr& mask,
                  const TRect& mask_rect, const TRect& dest_rect) override;
  bool DrawTransformed(const SurfacePtr& src, const TPoint& pivot, double angle, bool smooth,
                       double zoom_x, double zoom_y, double offset_x, double offset_y) override;
  bool DrawScaled(const SurfacePtr& src, bool smooth, double zoom_x, double zoom_y, double offset_x,
                  double offset_y) override;
  bool DrawAt(const SurfacePtr& src, double x, double y) override;
  void SetClipRect(bool enabled, const TRect& rect) override;
  void AddDirtyRect(const TRect& rect) override;
  void ClearDirtyRects() override;
  std::optional<TRect> GetDrawBounds() override;
  std::uint32_t* GetPixelAddress(int x, int y) override;
  std::uint32_t GetPixelFast(int x, int y) override;
  void Clear() override;
  bool GetStatistics(const ParamCollectionPtr& params, int alpha_threshold) override;

 private:
  bool HasPixels() const { return !pixels_.empty(); }
  // Runs one blit per dirty rectangle in region mode (each clipped to its common part with
  // DestRect), otherwise once; true when any run drew.
  template <class Pass>
  bool RunPasses(const TRect& dest_rect, const Pass& pass);
  // Copies an unblended rectangle, clipped to the clip rectangle only.
  bool CopyFrom(ISurface& src, const TRect& src_rect, const TRect& dest_rect);
  // The pixels that the transformed blits may write: the surface cut to the clip rectangle.
  TPixelTarget Target();

  int width_ = 0;
  int height_ = 0;
  bool alpha_channel_ = false;
  std::vector<std::uint32_t> pixels_;
  bool clip_ = false;
  TRect clip_rect_;
  bool region_mode_ = false;
  TRegion region_;
};

}  // namespace qm
