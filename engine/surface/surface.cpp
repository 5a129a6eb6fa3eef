/*
 * Holds the pixels of a surface and draws other surfaces into them. A plain blit rejects missing
 * pixels, cuts its rectangles to both surfaces and the clip, picks a row function and runs it row
 * by row; a transformed one hands descriptions of target and source to shared sampling functions.
 * Clipping is shared state: either one rectangle, or a dirty region that Draw and DrawColor walk
 * rectangle by rectangle, overwriting the clip rectangle as they go. The other clipped operations
 * look only at that rectangle, so their reach depends on the last pass before them.
 */
#include "engine/surface/surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/surface/blit_clip.h"
#include "engine/surface/pixel_rows.h"
#include "engine/surface/transformed_blits.h"

namespace qm {
namespace {

constexpr std::uint32_t kAlphaBits = 0xFF000000u;
// DrawAt positions beyond this lie far outside any surface.
constexpr double kMaxPosition = 1073741824.0;

// The rows of a blit: Width pixels each, Height rows, from the top-left of the area.
struct RowCursor {
  std::uint32_t* dst;
  // Strides count pixels, not bytes, because they are added to 32-bit pixel pointers.
  std::ptrdiff_t dst_stride;
  const std::uint32_t* src;
  std::ptrdiff_t src_stride;
};

RowCursor RowsOf(std::uint32_t* dst_pixels, int dst_width, const std::uint32_t* src_pixels,
                 int src_width, const TBlitArea& area) {
  // Nothing is checked here, so the area must already be clipped to both surfaces. With DstY 2, a
  // width of 100 and DstX 5, the first pixel is number 205.
  return RowCursor{
      dst_pixels + static_cast<std::ptrdiff_t>(area.DstY) * dst_width + area.DstX, dst_width,
      src_pixels + static_cast<std::ptrdiff_t>(area.SrcY) * src_width + area.SrcX, src_width};
}

// Byte copy of every row; one move when both sides are whole contiguous rows.
inline void CopyRows(const RowCursor& rows, const TBlitArea& area, bool may_overlap) {
  const std::size_t row_bytes = static_cast<std::size_t>(area.Width) * sizeof(std::uint32_t);
  // On one surface the rows go singly from top to bottom, so a lower row can read what an upper
  // one has just written; a single move would give other pixels there.
  if (!may_overlap && rows.dst_stride == area.Width && rows.src_stride == area.Width) {
    std::memmove(rows.dst, rows.src, row_bytes * static_cast<std::size_t>(area.Height));
    return;
  }
  std::uint32_t* dst = rows.dst;
  const std::uint32_t* src = rows.src;
  for (int y = 0; y < area.Height; ++y, dst += rows.dst_stride, src += rows.src_stride) {
    // Source and destination may share part of a row when a surface is copied onto itself, which
    // memcpy would not allow.
    std::memmove(dst, src, row_bytes);
  }
}

// Blends reading pixels of the surface they write must see the pixels before them already
// written, as the plain rules do; packed rows read ahead, so such blits take the plain rows.
const TPixelRows& RowsFor(const ISurface& dst, const ISurface& src) {
  return &dst == &src ? ScalarPixelRows() : ActivePixelRows();
}

}  // namespace

void TSurface::SetSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  // Swapping with an empty vector releases the old buffer before the new one is allocated; assign
  // alone could keep the larger capacity.
  std::vector<std::uint32_t>().swap(pixels_);
  if (count != 0) pixels_.assign(count, 0);
}

std::uint32_t* TSurface::GetScanLine(int y) {
  // The range test is not enough: a 0 x 5 surface has valid row numbers but no pixels.
  if (y < 0 || y >= height_ || !HasPixels()) return nullptr;
  return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
}

std::uint32_t TSurface::GetPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return GetPixelFast(x, y);
}

void TSurface::SetPixel(int x, int y, std::uint32_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Right and Bottom are exclusive. In region mode this tests the rectangle left by the last pass,
  // not the whole region.
  if (clip_ && (x < clip_rect_.Left || x >= clip_rect_.Right || y < clip_rect_.Top ||
                y >= clip_rect_.Bottom)) {
    return;
  }
  *GetPixelAddress(x, y) = alpha_channel_ ? color : (color | kAlphaBits);
}

// The pass receives the clip rectangle, or nullptr when only the surface itself limits it, and
// returns whether it drew.
template <class Pass>
bool TSurface::RunPasses(const TRect& dest_rect, const Pass& pass) {
  if (!(clip_ && region_mode_)) return pass(clip_ ? &clip_rect_ : nullptr);
  // Each pass leaves its common part in the clip rectangle; the last one stays there for
  // the clipped operations that follow.
  bool drawn = false;
  for (const TRect& dirty : region_.Rects()) {
    if (!IntersectRects(dirty, dest_rect, clip_rect_)) continue;
    if (pass(&clip_rect_)) drawn = true;
  }
  return drawn;
}

bool TSurface::Draw(const SurfacePtr& src, const TRect& src_rect, const TRect& dest_rect,
                    std::uint8_t opacity, std::uint8_t mode) {
  if (!src || opacity == 0 || mode > kBlendBltFast || !HasPixels()) return false;
  const std::uint32_t* src_pixels = src->GetScanLine(0);
  if (src_pixels == nullptr) return false;
  // The plain copy ignores opacity and takes the alpha bytes along. It serves kBlendBltFast, and
  // kBlendNormal at opacity 255 when the source has no alpha channel.
  ImageRowFn blend = nullptr;  // nullptr: plain copy
  if (mode == kBlendNormal) {
    if (src->GetAlphaChannel()) {
      blend = RowsFor(*this, *src).image[opacity == 255 ? kImageNormalFull : kImageNormalFaded];
    } else if (opacity != 255) {
      blend = RowsFor(*this, *src).image[kImageNormalSolidFaded];
    }
  } else if (mode != kBlendBltFast) {
    // The image row functions must stand in the same order as the blend modes from kBlendScreen
    // on, since the distance between modes is the table index.
    blend = RowsFor(*this, *src).image[kImageScreen + (mode - kBlendScreen)];
  }
  const TBlitSource source{src->GetWidth(), src->GetHeight(), src_rect};
  const bool same_surface = src.get() == static_cast<ISurface*>(this);
  // The pass is inlined: a call per blit would be felt on small copies.
  return RunPasses(
      dest_rect, [&](const TRect* clip) __attribute__((always_inline)) {
        const auto area = ClipBlit(width_, height_, clip, source, dest_rect);
        if (!area) return false;
        const RowCursor rows = RowsOf(pixels_.data(), width_, src_pixels, source.Width, *area);
        if (blend == nullptr) {
          CopyRows(rows, *area, same_surface);
          return true;
        }
        std::uint32_t* dst = rows.dst;
        const std::uint32_t* from = rows.src;
        for (int y = 0; y < area->Height; ++y, dst += rows.dst_stride, from += rows.src_stride) {
          blend(dst, from, area->Width, opacity, alpha_channel_);
        }
        return true;
      });
}

bool TSurface::DrawColor(std::uint32_t color, const SurfacePtr& mask, const TRect& mask_rect,
                         const TRect& dest_rect, std::uint8_t opacity, std::uint8_t mode) {
  if (!mask || mode >= kBlendBltFast || !HasPixels()) return false;
  const std::uint32_t* mask_pixels = mask->GetScanLine(0);
  if (mask_pixels == nullptr) return false;
  const TPixelRows& table = RowsFor(*this, *mask);
  const int color_alpha = static_cast<int>(color >> 24);
  ColorRowFn paint = nullptr;  // nullptr: fill with the colour
  int weight = 0;
  if (mode == kBlendNormal) {
    // Dividing by 255 keeps full strength exact: 255 x 255 / 255 is 255, so the full and fill
    // cases are reached only when both opacity and colour alpha are 255. Opacity 128 with alpha
    // 128 gives 64.
    weight = opacity * color_alpha / 255;
    if (mask->GetAlphaChannel()) {
      paint = table.color[weight == 255 ? kColorMaskFull : kColorMaskFaded];
    } else if (weight != 255) {
      paint = table.color[kColorFillFaded];
    }
  } else if (mode == kBlendMaxOpaque) {
    paint = table.color[kColorMaxOpaque];
    // Here the weight is the opacity alone; the alpha of the colour is not multiplied in.
    weight = opacity;
  } else {
    paint = table.color[kColorScreen + (mode - kBlendScreen)];
    // Dividing by 256 means that the weight tops out at 254, from 255 x 255 / 256.
    weight = opacity * color_alpha / 256;
  }
  const TBlitSource source{mask->GetWidth(), mask->GetHeight(), mask_rect};
  return RunPasses(
      dest_rect, [&](const TRect* clip) __attribute__((always_inline)) {
        const auto area = ClipBlit(width_, height_, clip, source, dest_rect);
        if (!area) return false;
        const RowCursor rows = RowsOf(pixels_.data(), width_, mask_pixels, source.Width, *area);
        std::uint32_t* dst = rows.dst;
        const std::uint32_t* from = rows.src;
        for (int y = 0; y < area->Height; ++y, dst += rows.dst_stride, from += rows.src_stride) {
          if (paint == nullptr) {
            // The fill is reached only with a colour alpha of 255, so the pixels written are
            // opaque with or without an alpha channel.
            std::fill_n(dst, area->Width, color);
          } else {
            paint(dst, from, area->Width, color, weight, alpha_channel_);
          }
        }
        return true;
      });
}

bool TSurface::DrawMasked(const SurfacePtr& src, const TRect& src_rect, const SurfacePtr& mask,
                          const TRect& mask_rect, const TRect& dest_rect) {
  if (!src || !mask || !HasPixels()) return false;
  const std::uint32_t* src_pixels = src->GetScanLine(0);
  const std::uint32_t* mask_pixels = mask->GetScanLine(0);
  if (src_pixels == nullptr || mask_pixels == nullptr) return false;
  const TBlitSource source{src->GetWidth(), src->GetHeight(), src_rect};
  const TBlitSource mask_source{mask->GetWidth(), mask->GetHeight(), mask_rect};
  // This blit runs once against the clip rectangle, even in region mode, and the mask takes part
  // in the clipping so that all three areas stay aligned.
  const auto area =
      ClipBlit(width_, height_, clip_ ? &clip_rect_ : nullptr, source, dest_rect, &mask_source);
  if (!area) return false;
  // Either input may be the surface being written, so both are compared before the packed rows are
  // chosen.
  const MaskedRowFn copy =
      (&*src == this || &*mask == this) ? ScalarPixelRows().masked : ActivePixelRows().masked;
  const RowCursor rows = RowsOf(pixels_.data(), width_, src_pixels, source.Width, *area);
  std::uint32_t* dst = rows.dst;
  const std::uint32_t* from = rows.src;
  const std::uint32_t* through =
      mask_pixels + static_cast<std::ptrdiff_t>(area->MaskY) * mask_source.Width + area->MaskX;
  for (int y = 0; y < area->Height; ++y) {
    copy(dst, from, through, area->Width, alpha_channel_);
    dst += rows.dst_stride;
    from += rows.src_stride;
    // The mask advances by its own width, which may differ from that of the source.
    through += mask_source.Width;
  }
  return true;
}

bool TSurface::CopyFrom(ISurface& src, const TRect& src_rect, const TRect& dest_rect) {
  const std::uint32_t* src_pixels = src.GetScanLine(0);
  if (src_pixels == nullptr) return false;
  const TBlitSource source{src.GetWidth(), src.GetHeight(), src_rect};
  const auto area = ClipBlit(width_, height_, clip_ ? &clip_rect_ : nullptr, source, dest_rect);
  if (!area) return false;
  CopyRows(RowsOf(pixels_.data(), width_, src_pixels, source.Width, *area), *area, &src == this);
  return true;
}

namespace {

// The rectangle of Width x Height pixels from (Left, Top), cut to the range of TRect.
TRect RectAt(int left, int top, std::int64_t width, std::int64_t height) {
  // The sums are made in 64 bits before the cut: left 1073741823 plus a width of 2147483650 gives
  // 3221225473, which becomes 2147483647 instead of wrapping.
  const auto cut = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  return TRect{left, top, cut(left + width), cut(top + height)};
}

// Passing only the first row and the size relies on rows without gaps. Callers test for a null
// first row beforehand.
TPixelSource SourceOf(ISurface& src) {
  return TPixelSource{src.GetScanLine(0), src.GetWidth(), src.GetHeight()};
}

}  // namespace

TPixelTarget TSurface::Target() {
  TPixelTarget target{pixels_.data(), width_, height_, alpha_channel_, {0, 0, width_, height_}};
  // The clip rectangle is read as it stands, so in region mode the whole region is not considered.
  if (clip_) IntersectRects(target.Writable, clip_rect_, target.Writable);
  return target;
}

bool TSurface::DrawTransformed(const SurfacePtr& src, const TPoint& pivot, double angle,
                               bool smooth, double zoom_x, double zoom_y, double offset_x,
                               double offset_y) {
  if (!src || !HasPixels() || src->GetScanLine(0) == nullptr) return false;
  return DrawRotatedPixels(Target(), SourceOf(*src), pivot, angle, smooth, zoom_x, zoom_y, offset_x,
                           offset_y);
}

bool TSurface::DrawScaled(const SurfacePtr& src, bool smooth, double zoom_x, double zoom_y,
                          double offset_x, double offset_y) {
  if (!src || !HasPixels() || src->GetScanLine(0) == nullptr) return false;
  return DrawScaledPixels(Target(), SourceOf(*src), smooth, zoom_x, zoom_y, offset_x, offset_y);
}

bool TSurface::DrawAt(const SurfacePtr& src, double x, double y) {
  if (!src || !HasPixels() || src->GetScanLine(0) == nullptr) return false;
  // Written as a negated test so that NaN is refused too; the limit also keeps the casts to int in
  // range.
  if (!(std::fabs(x) < kMaxPosition && std::fabs(y) < kMaxPosition)) return false;
  const int left = static_cast<int>(x);  // towards zero
  const int top = static_cast<int>(y);
  const int src_width = src->GetWidth();
  const int src_height = src->GetHeight();
  // Whole positions need no sampling and take the exact copy, alpha bytes included.
  if (x == left && y == top) {
    return CopyFrom(*src, TRect{0, 0, src_width, src_height},
                    RectAt(left, top, src_width, src_height));
  }
  // One coordinate of 1 or more is enough. For x = 2.5, left is 2 and the shift 0.5, so
  // destination column 2 samples source column -0.5, where the neighbour outside the source counts
  // as zero.
  if (x >= 1 || y >= 1) {
    // As if the fractional shift were drawn into a cleared surface of the source's size plus
    // a margin of 3, which is then copied whole to the integer position.
    return DrawShiftedPixels(
        Target(), SourceOf(*src),
        RectAt(left, top, src_width + std::int64_t{3}, src_height + std::int64_t{3}), left, top,
        x - left, y - top, true);
  }
  // With both coordinates below 1, the area is the whole surface, the full position is the shift,
  // and neighbours outside the source come from the destination. Pixels beyond the source keep
  // their colour but lose their alpha if there is an alpha channel.
  return DrawShiftedPixels(Target(), SourceOf(*src), TRect{0, 0, width_, height_}, 0, 0, x, y,
                           false);
}

// Leaves region mode but does not empty the region, so a later AddDirtyRect builds on the
// rectangles gathered before.
void TSurface::SetClipRect(bool enabled, const TRect& rect) {
  clip_ = enabled;
  clip_rect_ = rect;
  region_mode_ = false;
}

void TSurface::AddDirtyRect(const TRect& rect) {
  region_.AddRect(rect);
  // While the region holds no rectangle, the clip state stays as it was.
  if (region_.GetCount() > 0) {
    clip_ = true;
    region_mode_ = true;
  }
}

void TSurface::ClearDirtyRects() {
  region_.Clear();
  clip_ = false;
  region_mode_ = false;
}

std::optional<TRect> TSurface::GetDrawBounds() {
  if (region_mode_) {
    std::optional<TRect> bounds;
    for (const TRect& dirty : region_.Rects()) {
      // Empty rectangles are skipped so that they cannot stretch the box.
      if (IsRectEmpty(dirty)) continue;
      if (bounds) UnionRects(*bounds, dirty, *bounds);
      else bounds = dirty;
    }
    // A region with nothing to draw must give a rectangle, because nullopt would mean the whole
    // surface.
    return bounds.value_or(TRect{});
  }
  if (clip_) return clip_rect_;
  return std::nullopt;
}

std::uint32_t* TSurface::GetPixelAddress(int x, int y) {
  // The row offset is widened before multiplying: row 50000 at width 50000 starts at 2500000000,
  // beyond 32-bit int.
  return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x;
}

std::uint32_t TSurface::GetPixelFast(int x, int y) { return *GetPixelAddress(x, y); }

// The clip is ignored and the size stays.
void TSurface::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0u); }

bool TSurface::GetStatistics(const ParamCollectionPtr& params, int alpha_threshold) {
  if (!params) return false;
  std::int64_t transparent = 0;
  for (const std::uint32_t p : pixels_) {
    // The stored alpha byte counts even without an alpha channel. Threshold 0 counts only alpha 0,
    // and 255 counts every pixel as transparent.
    transparent += static_cast<int>(p >> 24) <= alpha_threshold ? 1 : 0;
  }
  const auto count = static_cast<std::int64_t>(pixels_.size());
  params->SetParam("PixelsCount", Variant(std::int64_t{width_} * height_));
  params->SetParam("TransparentCount", Variant(transparent));
  params->SetParam("OpaqueCount", Variant(count - transparent));
  return true;
}

}  // namespace qm
