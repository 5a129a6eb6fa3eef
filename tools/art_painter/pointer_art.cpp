// The mouse cursors (32 x 32 with alpha) and the puzzle's tool icons.
#include "tools/art_painter/art_catalogue.h"
#include "tools/art_painter/art_style.h"

namespace qm::tools::art {
namespace {

using namespace palette;

// The wood tones are shared by the handles of the hammer and the magnifier.
constexpr TColor kWood = Hex(0xA9713F);
constexpr TColor kWoodDark = Hex(0x6E4522);
constexpr TColor kMetal = Hex(0x9FB8B5);
constexpr TColor kMetalDark = Hex(0x3E5655);

// The pointer's outline, its tip at (1, 1).
TShape PointerShape(float scale, float x, float y) {
  std::vector<TPoint2> corners = {{0.0f, 0.0f}, {0.0f, 21.0f}, {5.5f, 16.5f}, {9.5f, 25.0f},
                                  {13.5f, 23.2f}, {9.7f, 15.0f}, {16.5f, 15.0f}};
  // The corners are scaled around the tip at (0, 0) and then moved, so the tip lands exactly on
  // (x, y) at whatever scale. At scale 1.45 from (22, 13) the lowest corner comes to y = 49.25.
  for (TPoint2& p : corners) p = {x + p.x * scale, y + p.y * scale};
  return Polygon(std::move(corners));
}

void PaintPointer(TCanvas& canvas, TColor face, TColor rim) {
  // The offset of 1.5 leaves room at the left and top for the outline, which is drawn on the edge
  // itself and so spreads outwards too.
  const TShape shape = PointerShape(1.0f, 1.5f, 1.5f);
  const TMask body = MaskOf(32, 32, shape);
  canvas.Shadow(body, 1, 2, 1.2f, Hex(0x2A1C0E, 0.45f));
  canvas.Fill(body, VerticalGradient(1.0f, kCream, 26.0f, face));
  canvas.Fill(MaskOf(32, 32, Outline(shape, 1.6f)), Solid(rim));
}

// A hammer lying with its head at the upper right, the face at (24, 4).
void PaintHammer(TCanvas& canvas, float scale, float x, float y, bool shadow) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  // Maps the hammer's own coordinates to the canvas. It covers positions only, so the stroke
  // widths and the shadow blur are multiplied by the scale separately.
  auto at = [&](float px, float py) { return TPoint2{x + px * scale, y + py * scale}; };
  const TShape handle = Polyline({at(4.0f, 28.0f), at(19.0f, 13.0f)}, 4.2f * scale);
  const TShape head = Polyline({at(13.5f, 6.5f), at(25.5f, 18.5f)}, 8.0f * scale);
  // The shadow is cast from the joined shape, so it does not get darker where handle and head
  // overlap.
  const TShape whole = Union(handle, head);
  if (shadow) canvas.Shadow(MaskOf(w, h, whole), 1, 2, 1.2f * scale, Hex(0x2A1C0E, 0.45f));
  // The handle goes first because its upper end at (19, 13) lies under the head, which must cover
  // it. Only the x of the mapped points matters for this gradient.
  canvas.Fill(MaskOf(w, h, handle), HorizontalGradient(at(4, 0).x, kWood, at(19, 0).x, Hex(0xC98E55)));
  canvas.Fill(MaskOf(w, h, Outline(handle, 1.4f * scale)), Solid(kWoodDark));
  canvas.Fill(MaskOf(w, h, head), VerticalGradient(at(0, 6).y, Hex(0xD7E6E3), at(0, 20).y, kMetal));
  canvas.Fill(MaskOf(w, h, Outline(head, 1.4f * scale)), Solid(kMetalDark));
}

// A magnifying glass, its lens centred at (12, 12).
void PaintMagnifier(TCanvas& canvas) {
  const TShape lens = Circle(12.0f, 12.0f, 8.5f);
  const TShape handle = Polyline({{18.5f, 18.5f}, {28.0f, 28.0f}}, 5.0f);
  // The lens is grown by half the width of its 3 pixel gold ring, so that the shadow belongs to
  // the ring's outer edge and not to the glass alone.
  canvas.Shadow(MaskOf(32, 32, Union(Grown(lens, 1.5f), handle)), 1, 2, 1.2f, Hex(0x2A1C0E, 0.45f));
  canvas.Fill(MaskOf(32, 32, handle), Solid(kWood));
  canvas.Fill(MaskOf(32, 32, Outline(handle, 1.4f)), Solid(kWoodDark));
  // The glass is translucent, so what is under the cursor stays visible through the lens. The ring
  // follows it and covers its edge.
  canvas.Fill(MaskOf(32, 32, lens), RadialGradient(9.0f, 9.0f, 10.0f, WithAlpha(kCream, 0.85f), WithAlpha(kTealPale, 0.6f)));
  canvas.Fill(MaskOf(32, 32, Outline(lens, 3.0f)), Solid(kGold));
  canvas.Fill(MaskOf(32, 32, Outline(Grown(lens, 1.5f), 1.2f)), Solid(kWoodDark));
  canvas.Fill(MaskOf(32, 32, Star(12.0f, 12.0f, 5.0f, 2.0f, 4)), Solid(kTeal));
}

// Made for a 64 x 64 canvas only, as the mask sizes are fixed. The disc spans 4 to 58 in height,
// and the 6 pixels left below take the shadow that falls 3 pixels down.
void PaintToolBadge(TCanvas& canvas, TColor top, TColor bottom) {
  const TShape badge = Circle(32.0f, 31.0f, 27.0f);
  const TMask body = MaskOf(64, 64, badge);
  canvas.Shadow(body, 0, 3, 2.5f, kShadow);
  canvas.Fill(body, VerticalGradient(4.0f, top, 58.0f, bottom));
  canvas.Fill(MaskOf(64, 64, Outline(Grown(badge, -1.0f), 2.0f)), Solid(WithAlpha(kInk, 0.75f)));
  // The gloss spans 9 to 29 in height, the same range as its gradient, so it has faded to nothing
  // at its lower edge.
  canvas.Fill(MaskOf(64, 64, Ellipse(32.0f, 19.0f, 19.0f, 10.0f)),
              VerticalGradient(9.0f, WithAlpha(kCream, 0.5f), 29.0f, WithAlpha(kCream, 0.0f)));
}

}  // namespace

// Fills two groups: the cursors at 32 x 32, and the tool icons, which join the puzzle's own group.
// Both reuse the pointer and hammer shapes at different scales.
void AddPointerArt(std::vector<TArtPiece>& pieces) {
  pieces.push_back({"cursors", "cursor_default", 32, 32, true,
                    [](TCanvas& c, const TArtContext&) { PaintPointer(c, kParchment, kTealDeep); }});
  pieces.push_back({"cursors", "cursor_arrow", 32, 32, true, [](TCanvas& c, const TArtContext&) {
                      PaintPointer(c, kTealPale, kTealDeep);
                      // The dot and its outline come after the pointer so that they lie on top of
                      // it.
                      c.Fill(MaskOf(32, 32, Circle(20.5f, 24.5f, 4.5f)), Solid(kTeal));
                      c.Fill(MaskOf(32, 32, Outline(Circle(20.5f, 24.5f, 4.5f), 1.2f)), Solid(kTealDeep));
                    }});
  pieces.push_back({"cursors", "cursor_hammer", 32, 32, true,
                    [](TCanvas& c, const TArtContext&) { PaintHammer(c, 1.0f, 0.0f, 0.0f, true); }});
  pieces.push_back({"cursors", "cursor_hint", 32, 32, true,
                    [](TCanvas& c, const TArtContext&) { PaintMagnifier(c); }});
  pieces.push_back({"nonogram", "tool_arrow", 64, 64, true, [](TCanvas& c, const TArtContext&) {
                      PaintToolBadge(c, kTealLight, kTeal);
                      const TShape pointer = PointerShape(1.45f, 22.0f, 13.0f);
                      c.Shadow(MaskOf(64, 64, pointer), 0, 1, 1.0f, Hex(0x17504F, 0.5f));
                      c.Fill(MaskOf(64, 64, pointer), Solid(kCream));
                      c.Fill(MaskOf(64, 64, Outline(pointer, 1.6f)), Solid(kTealDeep));
                    }});
  pieces.push_back({"nonogram", "tool_hammer", 64, 64, true, [](TCanvas& c, const TArtContext&) {
                      PaintToolBadge(c, Hex(0xF0A088), kCoral);
                      // The hammer is moved and enlarged to sit on the badge: its handle ends near
                      // (16, 47) and its head near (45, 34.5). Its own shadow is switched off
                      // here.
                      PaintHammer(c, 1.35f, 10.5f, 9.5f, false);
                    }});
  pieces.push_back({"nonogram", "tool_frame", 76, 76, true, [](TCanvas& c, const TArtContext&) {
                      // The frame matches the 64 pixel badges when centred over them: the canvas
                      // is 6 pixels larger on each side, and the centre moves from (32, 31) to
                      // (38, 37) with it. The badge radius of 27 leaves free space inside the
                      // ring.
                      const TShape ring = Outline(Circle(38.0f, 37.0f, 32.0f), 4.0f);
                      // The blurred glow is laid first, so that the ring stays crisp on top of it.
                      c.Fill(Blurred(MaskOf(76, 76, Grown(ring, 1.5f)), 2.0f), Solid(WithAlpha(kGold, 0.8f)));
                      c.Fill(MaskOf(76, 76, ring), VerticalGradient(5.0f, Hex(0xFFE3A0), 70.0f, Hex(0xD9A23C)));
                    }});
}

}  // namespace qm::tools::art
