#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/surface/rect.h"

namespace qm {

// A rectangle of a surface that a blit reads.
struct TBlitSource {
  int Width = 0;
  int Height = 0;
  TRect Rect;
};

// The part of a blit that survives clipping: Width x Height pixels read from (SrcX, SrcY)
// of the source (and (MaskX, MaskY) of the mask) and written from (DstX, DstY).
struct TBlitArea {
  int SrcX = 0;
  int SrcY = 0;
  int MaskX = 0;
  int MaskY = 0;
  int DstX = 0;
  int DstY = 0;
  int Width = 0;
  int Height = 0;
};

namespace blit_clip {

// One axis as the span [First, Last) of offsets i that keep every rectangle's start + i
// inside that rectangle and its surface. 64-bit, so that extreme rectangles cannot overflow.
struct Span {
  std::int64_t First = 0;
  std::int64_t Last = 0;

  // start + i inside [start, end) and inside [0, size).
  void KeepInside(std::int64_t start, std::int64_t end, std::int64_t size) {
    First = std::max(First, -start);
    Last = std::min(Last, std::min(end, size) - start);
  }
  // dst_start + i inside [clip_start, clip_end).
  void KeepInClip(std::int64_t dst_start, std::int64_t clip_start, std::int64_t clip_end) {
    First = std::max(First, clip_start - dst_start);
    Last = std::min(Last, clip_end - dst_start);
  }
};

}  // namespace blit_clip

// Clips a blit of `src` to DestRect of a DstWidth x DstHeight destination: source and
// destination start at their rectangles' top-left corners, the size is the smaller of the
// rectangles, and the area is cut to the clip rectangle (when given), to the destination and
// to the source; a cut on one side moves the start on the other by the same amount. A mask,
// when given, is aligned with the source the same way and cuts the area too. Nothing when no
// pixel remains. Always inlined: it runs once per blit, and on small blits its cost is not
// small next to the copy.
inline __attribute__((always_inline)) std::optional<TBlitArea> ClipBlit(
    int dst_width, int dst_height, const TRect* clip, const TBlitSource& src,
    const TRect& dest_rect, const TBlitSource* mask = nullptr) {
  // Most blits lie inside both surfaces: they need no cutting.
  if (clip == nullptr && mask == nullptr &&
      (dest_rect.Left | dest_rect.Top | src.Rect.Left | src.Rect.Top) >= 0 &&
      dest_rect.Right <= dst_width && dest_rect.Bottom <= dst_height &&
      src.Rect.Right <= src.Width && src.Rect.Bottom <= src.Height) {
    const int width = std::min(dest_rect.Right - dest_rect.Left, src.Rect.Right - src.Rect.Left);
    const int height = std::min(dest_rect.Bottom - dest_rect.Top, src.Rect.Bottom - src.Rect.Top);
    if (width <= 0 || height <= 0) return std::nullopt;
    return TBlitArea{src.Rect.Left,  src.Rect.Top,  0,     0,
                     dest_rect.Left, dest_rect.Top, width, height};
  }
  using blit_clip::Span;
  Span x{0, std::int64_t{dest_rect.Right} - dest_rect.Left};
  Span y{0, std::int64_t{dest_rect.Bottom} - dest_rect.Top};
  x.KeepInside(dest_rect.Left, dest_rect.Right, dst_width);
  y.KeepInside(dest_rect.Top, dest_rect.Bottom, dst_height);
  if (clip != nullptr) {
    x.KeepInClip(dest_rect.Left, clip->Left, clip->Right);
    y.KeepInClip(dest_rect.Top, clip->Top, clip->Bottom);
  }
  x.KeepInside(src.Rect.Left, src.Rect.Right, src.Width);
  y.KeepInside(src.Rect.Top, src.Rect.Bottom, src.Height);
  if (mask != nullptr) {
    x.KeepInside(mask->Rect.Left, mask->Rect.Right, mask->Width);
    y.KeepInside(mask->Rect.Top, mask->Rect.Bottom, mask->Height);
  }
  if (x.First >= x.Last || y.First >= y.Last) return std::nullopt;
  // Every value below lies inside a surface, so it fits in an int.
  const auto at = [](std::int32_t start, std::int64_t offset) {
    return static_cast<int>(start + offset);
  };
  TBlitArea area;
  area.SrcX = at(src.Rect.Left, x.First);
  area.SrcY = at(src.Rect.Top, y.First);
  if (mask != nullptr) {
    area.MaskX = at(mask->Rect.Left, x.First);
    area.MaskY = at(mask->Rect.Top, y.First);
  }
  area.DstX = at(dest_rect.Left, x.First);
  area.DstY = at(dest_rect.Top, y.First);
  area.Width = static_cast<int>(x.Last - x.First);
  area.Height = static_cast<int>(y.Last - y.First);
  return area;
}

}  // namespace qm
