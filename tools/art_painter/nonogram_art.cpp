// The puzzle board: cells (closed, lit, filled in each colour code, marked empty) and clue
// plaques for every grid size, and the panel behind the board.
#include <algorithm>
#include <string>

#include "tools/art_painter/art_catalogue.h"
#include "tools/art_painter/art_style.h"

namespace qm::tools::art {
namespace {

using namespace palette;

struct TGridSize {
  const char* name;  // rows_columns
  int cell;          // pixels per cell
};
constexpr TGridSize kGridSizes[] = {{"5_5", 56}, {"10_10", 36}, {"10_15", 30}};

TBox CellBox(int size) {
  const float s = static_cast<float>(size);
  return {1.0f, 1.0f, s - 1.0f, s - 1.0f};
}

void PaintTile(TCanvas& canvas, TColor top, TColor bottom, TColor rim) {
  const int s = canvas.Width();
  const TBox box = CellBox(s);
  const float radius = static_cast<float>(s) * 0.16f;
  const TShape shape = BoxShape(box, radius);
  canvas.Fill(MaskOf(s, s, shape), VerticalGradient(box.top, top, box.bottom, bottom));
  canvas.Fill(MaskOf(s, s, Outline(Grown(shape, -0.6f), 1.2f)), Solid(rim));
}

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
  const TShape shape = BoxShape(CellBox(s), static_cast<float>(s) * 0.16f);
  canvas.Fill(InnerShade(s, s, shape, 3.0f, 1.5f), Solid(Hex(0x3A2A18, 0.3f)));
}

void PaintBead(TCanvas& canvas, TColor color) {
  PaintPressedTile(canvas);
  const int s = canvas.Width();
  const float c = static_cast<float>(s) / 2.0f;
  const float r = static_cast<float>(s) * 0.36f;
  const TShape bead = Circle(c, c, r);
  canvas.Shadow(MaskOf(s, s, bead), 0, s > 40 ? 2 : 1, static_cast<float>(s) * 0.05f, Hex(0x2A1C0E, 0.5f));
  const TColor light = Mix(color, kCream, 0.55f);
  const TColor deep = Mix(color, Hex(0x1A1410), 0.25f);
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
  const float width = std::max(2.0f, static_cast<float>(s) * 0.085f);
  const TShape cross = Union(Polyline({{a, a}, {b, b}}, width), Polyline({{b, a}, {a, b}}, width));
  canvas.Fill(MaskOf(s, s, cross), Solid(WithAlpha(kInkSoft, 0.85f)));
}

void PaintPlaque(TCanvas& canvas, TColor face, TColor rim) {
  const int s = canvas.Width();
  const TShape shape = BoxShape(CellBox(s).Inset(1.0f), static_cast<float>(s) * 0.2f);
  canvas.Fill(MaskOf(s, s, shape), Solid(face));
  canvas.Fill(MaskOf(s, s, Outline(Grown(shape, -0.5f), 1.0f)), Solid(rim));
}

}  // namespace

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
      const TColor color = kCodeColors[code - 1];
      pieces.push_back({"nonogram", prefix + "full_" + std::to_string(code), s, s, true,
                        [color](TCanvas& c, const TArtContext&) { PaintBead(c, color); }});
    }
    pieces.push_back({"nonogram", std::string("digit") + size.name, s, s, true, [](TCanvas& c, const TArtContext&) {
                        PaintPlaque(c, WithAlpha(kParchmentLight, 0.9f), WithAlpha(kParchmentDeep, 0.8f));
                      }});
    pieces.push_back({"nonogram", std::string("digit") + size.name + "_on", s, s, true,
                      [](TCanvas& c, const TArtContext&) { PaintPlaque(c, kTealPale, kTealLight); }});
  }
  pieces.push_back({"nonogram", "nonogram_panel", 640, 600, true, [](TCanvas& c, const TArtContext&) {
                      PaintPanel(c, {10.0f, 8.0f, 630.0f, 586.0f}, 24.0f);
                    }});
}

}  // namespace qm::tools::art
