#include "engine/surface/blit_clip.h"

#include <cstdint>

namespace qm {
namespace {

// One axis as the span [first, last) of offsets i that keep dst_start + i and every
// source's start + i inside their rectangles, their surfaces and the clip span. 64-bit, so
// that extreme rectangles cannot overflow.
struct Span {
  std::int64_t first = 0;
  std::int64_t last = 0;

  void Limit(std::int64_t lowest, std::int64_t end) {
    if (lowest > first) first = lowest;
    if (end < last) last = end;
  }
  // start + i inside [start, end) and inside [0, size).
  void KeepInside(std::int64_t start, std::int64_t end, std::int64_t size) {
    Limit(-start, end - start);
    Limit(-start, size - start);
  }
};

Span ClipAxis(std::int64_t dst_start, std::int64_t dst_end, std::int64_t dst_size,
              const std::int32_t* clip_start, const std::int32_t* clip_end, std::int64_t src_start,
              std::int64_t src_end, std::int64_t src_size) {
  Span span{0, dst_end - dst_start};
  span.KeepInside(dst_start, dst_end, dst_size);
  if (clip_start != nullptr) span.Limit(*clip_start - dst_start, *clip_end - dst_start);
  span.KeepInside(src_start, src_end, src_size);
  return span;
}

}  // namespace

std::optional<TBlitArea> ClipBlit(int dst_width, int dst_height, const TRect* clip,
                                  const TBlitSource& src, const TRect& dest_rect,
                                  const TBlitSource* mask) {
  Span x = ClipAxis(dest_rect.Left, dest_rect.Right, dst_width, clip ? &clip->Left : nullptr,
                    clip ? &clip->Right : nullptr, src.Rect.Left, src.Rect.Right, src.Width);
  Span y = ClipAxis(dest_rect.Top, dest_rect.Bottom, dst_height, clip ? &clip->Top : nullptr,
                    clip ? &clip->Bottom : nullptr, src.Rect.Top, src.Rect.Bottom, src.Height);
  if (mask != nullptr) {
    x.KeepInside(mask->Rect.Left, mask->Rect.Right, mask->Width);
    y.KeepInside(mask->Rect.Top, mask->Rect.Bottom, mask->Height);
  }
  if (x.first >= x.last || y.first >= y.last) return std::nullopt;
  // Every value below lies inside a surface, so it fits in an int.
  const auto at = [](std::int32_t start, std::int64_t offset) {
    return static_cast<int>(start + offset);
  };
  TBlitArea area;
  area.SrcX = at(src.Rect.Left, x.first);
  area.SrcY = at(src.Rect.Top, y.first);
  if (mask != nullptr) {
    area.MaskX = at(mask->Rect.Left, x.first);
    area.MaskY = at(mask->Rect.Top, y.first);
  }
  area.DstX = at(dest_rect.Left, x.first);
  area.DstY = at(dest_rect.Top, y.first);
  area.Width = static_cast<int>(x.last - x.first);
  area.Height = static_cast<int>(y.last - y.first);
  return area;
}

}  // namespace qm
