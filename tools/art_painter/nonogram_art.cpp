// The puzzle board: cells (closed, lit, filled in each colour code, marked empty) and clue
// plaques (plain, lit, struck through) for every grid size, the panel behind the board, the
// plaques of the timer and the mistakes, the expert star, the mistake mark and the hint
// buttons.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "tools/art_painter/art_catalogue.h"
#include "tools/art_painter/art_style.h"

namespace qm::tools::art {
namespace {

using namespace palette;

struct TGridSize {
  const char* name;  // rows_columns
  int cell;          // pixels per cell
};
// The painters take their measures from the canvas width, so a row added here is enough to get the
// eleven pieces of another grid size.
constexpr TGridSize kGridSizes[] = {{"5_5", 56}, {"10_10", 36}, {"10_15", 30}};

// One pixel stays free on each side, so two cells laid edge to edge show a gap of 2 pixels. A 30
// pixel cell is painted from 1 to 29.
TBox CellBox(int size) {
  const float s = static_cast<float>(size);
  return {1.0f, 1.0f, s - 1.0f, s - 1.0f};
}

// The base of both the raised and the pressed tile. The canvas is taken to be square, as only its
// width is read. The corner radius grows with the cell: 4.8 at 30 pixels, about 9 at 56.
void PaintTile(TCanvas& canvas, TColor top, TColor bottom, TColor rim) {
  const int s = canvas.Width();
  const TBox box = CellBox(s);
  const float radius = static_cast<float>(s) * 0.16f;
  const TShape shape = BoxShape(box, radius);
  canvas.Fill(MaskOf(s, s, shape), VerticalGradient(box.top, top, box.bottom, bottom));
  canvas.Fill(MaskOf(s, s, Outline(Grown(shape, -0.6f), 1.2f)), Solid(rim));
}

// Lays a bevel over the plain tile. One thin inner outline is cut into two bands, a light one
// above 45% of the height and a dark one below 60%, and the stretch between them is left bare. At
// 56 pixels the light ends at 25.2 and the shade starts at 33.6.
void PaintRaisedTile(TCanvas& canvas, TColor top, TColor bottom) {
  const int s = canvas.Width();
  PaintTile(canvas, top, bottom, kParchmentDeep);
  const TBox box = CellBox(s).Inset(2.0f);
  // A light upper edge and a shaded lower one.
  const TShape inner = BoxShape(box, static_cast<float>(s) * 0.12f);
  const TMask edge = MaskOf(s, s, Outline(inner, 1.2f));
  canvas.Fill(Within(edge, MaskOf(s, s, RoundedRect(0, 0, static_cast<float>(s), static_cast<float>(s) * 0.45f, 0))),
              Solid(WithAlpha(kCream, 0.9f)));
  canvas.Fill(Within(edge, MaskOf(s, s, RoundedRect(0, static_cast<float>(s) * 0.6f, static_cast<float>(s), static_cast<float>(s), 0))),
              Solid(WithAlpha(kParchmentDeep, 0.7f)));
}

void PaintPressedTile(TCanvas& canvas) {
  const int s = canvas.Width();
  PaintTile(canvas, kParchmentShade, Hex(0xEADBB8), kParchmentDeep);
  // The box and the radius factor repeat those of PaintTile, so that the inner shade follows the
  // tile's own edge. Change them in both places.
  const TShape shape = BoxShape(CellBox(s), static_cast<float>(s) * 0.16f);
  canvas.Fill(InnerShade(s, s, shape, 3.0f, 1.5f), Solid(Hex(0x3A2A18, 0.3f)));
}

// The bead sits in a pressed tile and is layered from back to front: shadow, body, rim, highlight.
// Its measures are shares of the cell: at 56 pixels the centre is 28 and the radius about 20.
void PaintBead(TCanvas& canvas, TColor color) {
  PaintPressedTile(canvas);
  const int s = canvas.Width();
  const float c = static_cast<float>(s) / 2.0f;
  const float r = static_cast<float>(s) * 0.36f;
  const TShape bead = Circle(c, c, r);
  // Of the present sizes only the 56 pixel cell passes 40 and gets the 2 pixel drop; the 36 and 30
  // pixel cells get 1.
  canvas.Shadow(MaskOf(s, s, bead), 0, s > 40 ? 2 : 1, static_cast<float>(s) * 0.05f, Hex(0x2A1C0E, 0.5f));
  const TColor light = Mix(color, kCream, 0.55f);
  const TColor deep = Mix(color, Hex(0x1A1410), 0.25f);
  // The light is centred up and to the left by about 0.53 r, so the far edge of the bead is 1.53 r
  // away from it. A gradient radius of 1.5 r therefore reaches the deep tone just at the lower
  // right edge.
  canvas.Fill(MaskOf(s, s, bead), RadialGradient(c - r * 0.35f, c - r * 0.4f, r * 1.5f, light, deep));
  canvas.Fill(MaskOf(s, s, Outline(Grown(bead, -0.5f), 1.0f)), Solid(WithAlpha(deep, 0.8f)));
  canvas.Fill(MaskOf(s, s, Ellipse(c - r * 0.3f, c - r * 0.45f, r * 0.42f, r * 0.26f)),
              Solid(WithAlpha(kCream, 0.75f)));
}

void PaintCross(TCanvas& canvas) {
  PaintPressedTile(canvas);
  const int s = canvas.Width();
  const float a = static_cast<float>(s) * 0.3f;
  const float b = static_cast<float>(s) * 0.7f;
  // The floor of 2 pixels keeps the stroke visible on small cells. It takes over below about 23.5
  // pixels; the present sizes give 2.55, 3.06 and 4.76.
  const float width = std::max(2.0f, static_cast<float>(s) * 0.085f);
  // Both strokes go into one mask because the ink is translucent: filled one after the other, they
  // would show a darker spot where they cross.
  const TShape cross = Union(Polyline({{a, a}, {b, b}}, width), Polyline({{b, a}, {a, b}}, width));
  canvas.Fill(MaskOf(s, s, cross), Solid(WithAlpha(kInkSoft, 0.85f)));
}

void PaintPlaque(TCanvas& canvas, TColor face, TColor rim) {
  const int s = canvas.Width();
  const TShape shape = BoxShape(CellBox(s).Inset(1.0f), static_cast<float>(s) * 0.2f);
  canvas.Fill(MaskOf(s, s, shape), Solid(face));
  canvas.Fill(MaskOf(s, s, Outline(Grown(shape, -0.5f), 1.0f)), Solid(rim));
}

// A clue done with: an ink stroke from lower left to upper right over the plaque.
void PaintStrike(TCanvas& canvas) {
  // Only the stroke is painted, with no plaque beneath it, so the piece is an overlay to be laid
  // on a plaque of the same size.
  const int s = canvas.Width();
  const float a = static_cast<float>(s) * 0.22f;
  const float b = static_cast<float>(s) * 0.78f;
  const float width = std::max(2.0f, static_cast<float>(s) * 0.07f);
  canvas.Fill(MaskOf(s, s, Polyline({{a, b}, {b, a}}, width)), Solid(WithAlpha(kCoral, 0.85f)));
}

void PaintExpertStar(TCanvas& canvas, const TArtContext&) {
  const int s = canvas.Width();
  const float c = static_cast<float>(s) / 2.0f;
  // On the 36 pixel canvas c is 18, which gives a centre of (18, 19), an outer radius of 16 and an
  // inner one of 7.2.
  const TShape star = Star(c, c + 1.0f, c - 2.0f, (c - 2.0f) * 0.45f, 5);
  canvas.Shadow(MaskOf(s, s, star), 0, 1, 1.5f, Hex(0x3A2A18, 0.45f));
  canvas.Fill(MaskOf(s, s, star), RadialGradient(c - 3.0f, c - 4.0f, c * 1.4f, kCream, kGold));
  canvas.Fill(MaskOf(s, s, Outline(Grown(star, -0.5f), 1.0f)), Solid(Hex(0xB8862A)));
}

// A coral bead with a cream cross: the mistake that flies to the counter.
void PaintMistakeMark(TCanvas& canvas, const TArtContext&) {
  const int s = canvas.Width();
  const float c = static_cast<float>(s) / 2.0f;
  // The radius stops 3 pixels short of the canvas edge, which leaves room for the shadow that
  // falls 2 pixels down.
  const TShape bead = Circle(c, c, c - 3.0f);
  canvas.Shadow(MaskOf(s, s, bead), 0, 2, 2.0f, Hex(0x3A2A18, 0.45f));
  canvas.Fill(MaskOf(s, s, bead), RadialGradient(c - 4.0f, c - 5.0f, c * 1.5f, Mix(kCoral, kCream, 0.4f), kCoral));
  const float a = c - c * 0.38f;
  const float b = c + c * 0.38f;
  canvas.Fill(MaskOf(s, s, Union(Polyline({{a, a}, {b, b}}, 3.0f), Polyline({{b, a}, {a, b}}, 3.0f))), Solid(kCream));
}

// A round button with a magnifying glass.
void PaintHintButton(TCanvas& canvas, TControlState state) {
  const int s = canvas.Width();
  const float f = static_cast<float>(s);
  // At 64 pixels the box is 58 wide and 56 high and the radius is 28, half its height. That is
  // what makes the face round; a change of the margins needs a matching change of the 4 taken off
  // the radius.
  PaintRaisedFace(canvas, {3.0f, 3.0f, f - 3.0f, f - 5.0f}, f * 0.5f - 4.0f, state);
  const TColor ink = state == TControlState::kDisabled ? kDisabledDeep : kCream;
  const float c = f * 0.44f;
  canvas.Fill(MaskOf(s, s, Outline(Circle(c, c, f * 0.16f), 3.5f)), Solid(ink));
  // The handle starts on the diagonal about 11.8 pixels from the lens centre, just past the lens
  // radius of 10.2, so it joins the ring without running into the glass.
  canvas.Fill(MaskOf(s, s, Polyline({{c + f * 0.13f, c + f * 0.13f}, {f * 0.72f, f * 0.72f}}, 5.0f)), Solid(ink));
}

}  // namespace

// Adds the pieces that depend on the grid size first, then the ones made once. The size reaches
// the cell painters only through the canvas, so their lambdas need not capture it.
void AddNonogramArt(std::vector<TArtPiece>& pieces) {
  for (const TGridSize& size : kGridSizes) {
    const std::string prefix = std::string("cell") + size.name + "_";
    const int s = size.cell;
    pieces.push_back({"nonogram", prefix + "closed", s, s, true, [](TCanvas& c, const TArtContext&) {
                        PaintRaisedTile(c, kParchmentLight, kParchment);
                      }});
    pieces.push_back({"nonogram", prefix + "highlight", s, s, true, [](TCanvas& c, const TArtContext&) {
                        PaintRaisedTile(c, kCream, kTealPale);
                      }});
    pieces.push_back({"nonogram", prefix + "empty", s, s, true,
                      [](TCanvas& c, const TArtContext&) { PaintCross(c); }});
    for (int code = 1; code <= 5; ++code) {
      // Codes count from 1 in the piece names but the colour table counts from 0, so code 1 takes
      // entry 0 and the table must hold at least five colours. The colour is copied into the
      // painter, which outlives the loop.
      const TColor color = kCodeColors[code - 1];
      pieces.push_back({"nonogram", prefix + "full_" + std::to_string(code), s, s, true,
                        [color](TCanvas& c, const TArtContext&) { PaintBead(c, color); }});
    }
    // The face and rim of the plain plaque are translucent, so some of what lies under it shows
    // through.
    pieces.push_back({"nonogram", std::string("digit") + size.name, s, s, true, [](TCanvas& c, const TArtContext&) {
                        PaintPlaque(c, WithAlpha(kParchmentLight, 0.9f), WithAlpha(kParchmentDeep, 0.8f));
                      }});
    pieces.push_back({"nonogram", std::string("digit") + size.name + "_on", s, s, true,
                      [](TCanvas& c, const TArtContext&) { PaintPlaque(c, kTealPale, kTealLight); }});
    pieces.push_back({"nonogram", std::string("digit") + size.name + "_crossed", s, s, true,
                      [](TCanvas& c, const TArtContext&) { PaintStrike(c); }});
  }
  pieces.push_back({"nonogram", "nonogram_panel", 640, 600, true, [](TCanvas& c, const TArtContext&) {
                      PaintPanel(c, {10.0f, 8.0f, 630.0f, 586.0f}, 24.0f);
                    }});
  pieces.push_back({"nonogram", "nonogram_info_plaque", 280, 96, true, [](TCanvas& c, const TArtContext&) {
                      PaintPanel(c, {6.0f, 4.0f, 274.0f, 90.0f}, 16.0f);
                    }});
  pieces.push_back({"nonogram", "expert_star", 36, 36, true, PaintExpertStar});
  pieces.push_back({"nonogram", "mistake_mark", 36, 36, true, PaintMistakeMark});
  const std::pair<const char*, TControlState> hint_states[] = {
      {"normal", TControlState::kNormal}, {"selected", TControlState::kSelected}, {"disabled", TControlState::kDisabled}};
  for (const auto& hint_state : hint_states) {
    // A copy of its own for the painter, since the table of states is local and gone once this
    // function returns.
    const TControlState state = hint_state.second;
    pieces.push_back({"nonogram", std::string("hint_button_") + hint_state.first, 64, 64, true,
                      [state](TCanvas& c, const TArtContext&) { PaintHintButton(c, state); }});
  }
}

}  // namespace qm::tools::art
