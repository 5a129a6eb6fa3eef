#pragma once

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

// Clips a blit of `src` to DestRect of a DstWidth x DstHeight destination: source and
// destination start at their rectangles' top-left corners, the size is the smaller of the
// rectangles, and the area is cut to the clip rectangle (when given), to the destination and
// to the source; a cut on one side moves the start on the other by the same amount. A mask,
// when given, is aligned with the source the same way and cuts the area too. Nothing when no
// pixel remains.
std::optional<TBlitArea> ClipBlit(int dst_width, int dst_height, const TRect* clip,
                                  const TBlitSource& src, const TRect& dest_rect,
                                  const TBlitSource* mask = nullptr);

}  // namespace qm
