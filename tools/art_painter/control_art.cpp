// Buttons, check boxes, the track bar, the list box and the edit field.
#include <string>

#include "tools/art_painter/art_catalogue.h"
#include "tools/art_painter/art_style.h"

namespace qm::tools::art {
namespace {

using namespace palette;

struct TStateName {
  TControlState state;
  const char* suffix;
};
// The suffix ends the name of a piece and the state picks its colours, so a row added here gives
// one more button, wide button, checked box and unchecked box.
constexpr TStateName kStates[] = {{TControlState::kNormal, "normal"},
                                  {TControlState::kSelected, "selected"},
                                  {TControlState::kDisabled, "disabled"}};

// The face is measured from the canvas, so one routine serves both button widths. At 200 x 56 the
// box is (4, 3) to (196, 49), which leaves 3 pixels above it and 7 below.
void PaintButton(TCanvas& canvas, TControlState state) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  PaintRaisedFace(canvas, {4.0f, 3.0f, w - 4.0f, h - 7.0f}, 16.0f, state);
}

// The box and the tick have fixed coordinates made for a 40 x 40 canvas; the canvas size only sets
// the size of the masks. The layers go from back to front: shadow, glow, body, rim, tick.
void PaintCheckBox(TCanvas& canvas, TControlState state, bool checked) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  const TBox box{6.0f, 5.0f, 34.0f, 33.0f};
  const TShape shape = BoxShape(box, 7.0f);
  const TMask body = MaskOf(w, h, shape);
  const bool disabled = state == TControlState::kDisabled;
  canvas.Shadow(body, 0, disabled ? 1 : 2, 2.0f, kShadow);
  // The glow has to come before the body, whose fill then covers its middle and leaves only the
  // soft edge showing around the box.
  if (state == TControlState::kSelected)
    canvas.Fill(Blurred(MaskOf(w, h, Grown(shape, 1.5f)), 2.0f), Solid(kGold));
  canvas.Fill(body, VerticalGradient(box.top, disabled ? kDisabled : kCream, box.bottom,
                                     disabled ? Hex(0xB8AD97) : kParchment));
  const TColor rim = disabled ? kDisabledDeep : state == TControlState::kSelected ? kTealLight : kTeal;
  // The shape is shrunk by half the stroke width (1.25 of 2.5) so that a stroke centred on its
  // edge stays inside the body and does not widen the box.
  canvas.Fill(MaskOf(w, h, Outline(Grown(shape, -1.25f), 2.5f)), Solid(rim));
  if (checked) {
    // The three points lie inside the box, which spans 6 to 34 across and 5 to 33 down. Moving the
    // box means moving them too.
    const TShape mark = Polyline({{12.5f, 19.5f}, {18.0f, 25.5f}, {28.5f, 12.0f}}, 4.5f);
    if (!disabled) canvas.Shadow(MaskOf(w, h, mark), 0, 1, 1.0f, Hex(0x17504F, 0.35f));
    canvas.Fill(MaskOf(w, h, mark), Solid(disabled ? kDisabledDeep : kTealDeep));
  }
}

// The context is not needed here, but the parameter lets the function be registered directly,
// without a lambda around it.
void PaintTrack(TCanvas& canvas, const TArtContext&) {
  const float w = static_cast<float>(canvas.Width());
  PaintSunkenField(canvas, {4.0f, 8.0f, w - 4.0f, 18.0f}, 5.0f, kParchmentShade, kParchmentDeep);
}

void PaintSlider(TCanvas& canvas, TControlState state) {
  const TBox face{3.0f, 3.0f, 25.0f, 34.0f};
  PaintRaisedFace(canvas, face, 9.0f, state);
  const int w = canvas.Width();
  const int h = canvas.Height();
  // The grip lines are centred on the face: x runs from 9 to 19 around 14, and the middle line at
  // 18.5 is halfway between the face's top at 3 and its bottom at 34.
  for (const float y : {14.0f, 18.5f, 23.0f})
    canvas.Fill(MaskOf(w, h, Polyline({{9.0f, y}, {19.0f, y}}, 1.6f)), Solid(WithAlpha(kTealDeep, 0.6f)));
}

void PaintScrollButton(TCanvas& canvas, bool up) {
  const int w = canvas.Width();
  const int h = canvas.Height();
  PaintRaisedFace(canvas, {2.0f, 2.0f, 30.0f, 28.0f}, 12.0f, TControlState::kNormal);
  // The two triangles mirror each other about y = 15, the middle of the face: the tip at 9 becomes
  // 21 and the base at 19 becomes 11. Change both together or the arrows will sit at different
  // heights.
  const std::vector<TPoint2> arrow = up ? std::vector<TPoint2>{{16.0f, 9.0f}, {23.0f, 19.0f}, {9.0f, 19.0f}}
                                        : std::vector<TPoint2>{{9.0f, 11.0f}, {23.0f, 11.0f}, {16.0f, 21.0f}};
  const TShape shape = Grown(Polygon(arrow), 1.0f);
  canvas.Shadow(MaskOf(w, h, shape), 0, 1, 0.8f, Hex(0x17504F, 0.5f));
  canvas.Fill(MaskOf(w, h, shape), Solid(kCream));
}

}  // namespace

// Pieces are appended and what the vector already holds is kept. An entry gives a group, a name, a
// width and height, a flag and the painter, which draws on a canvas of that size.
void AddControlArt(std::vector<TArtPiece>& pieces) {
  for (const TStateName& s : kStates) {
    // The painter is stored in the vector and outlives this pass of the loop, so it captures the
    // state by value.
    const TControlState state = s.state;
    pieces.push_back({"ui", std::string("button_") + s.suffix, 200, 56, true,
                      [state](TCanvas& c, const TArtContext&) { PaintButton(c, state); }});
    pieces.push_back({"ui", std::string("button_wide_") + s.suffix, 320, 56, true,
                      [state](TCanvas& c, const TArtContext&) { PaintButton(c, state); }});
  }
  for (const bool checked : {false, true})
    for (const TStateName& s : kStates) {
      const TControlState state = s.state;
      pieces.push_back({"ui", std::string(checked ? "checkbox_checked_" : "checkbox_unchecked_") + s.suffix, 40, 40,
                        true, [state, checked](TCanvas& c, const TArtContext&) { PaintCheckBox(c, state, checked); }});
    }
  pieces.push_back({"ui", "trackbar_track", 300, 26, true, PaintTrack});
  pieces.push_back({"ui", "trackbar_slider_normal", 28, 40, true,
                    [](TCanvas& c, const TArtContext&) { PaintSlider(c, TControlState::kNormal); }});
  pieces.push_back({"ui", "trackbar_slider_selected", 28, 40, true,
                    [](TCanvas& c, const TArtContext&) { PaintSlider(c, TControlState::kSelected); }});
  pieces.push_back({"ui", "listbox_box", 400, 260, true, [](TCanvas& c, const TArtContext&) {
                      // The box is written out for the 400 x 260 canvas, with 2 pixels free at the
                      // left, top and right and 3 below. It does not follow a change of the size
                      // above.
                      PaintSunkenField(c, {2.0f, 2.0f, 398.0f, 257.0f}, 12.0f, kCream, kTeal);
                    }});
  pieces.push_back({"ui", "listbox_row_selected", 380, 32, true, [](TCanvas& c, const TArtContext&) {
                      const TShape row = RoundedRect(1.0f, 1.0f, 379.0f, 31.0f, 8.0f);
                      // The mask size repeats the 380 x 32 of the entry and has to change with it.
                      // The tint fades towards the right, from full strength to 0.55.
                      c.Fill(MaskOf(380, 32, row), HorizontalGradient(0.0f, kTealPale, 380.0f, WithAlpha(kTealPale, 0.55f)));
                      c.Fill(MaskOf(380, 32, Outline(Grown(row, -0.75f), 1.5f)), Solid(WithAlpha(kTealLight, 0.9f)));
                    }});
  pieces.push_back({"ui", "listbox_scroll_up", 32, 32, true,
                    [](TCanvas& c, const TArtContext&) { PaintScrollButton(c, true); }});
  pieces.push_back({"ui", "listbox_scroll_down", 32, 32, true,
                    [](TCanvas& c, const TArtContext&) { PaintScrollButton(c, false); }});
  pieces.push_back({"ui", "edit_background", 320, 48, true, [](TCanvas& c, const TArtContext&) {
                      PaintSunkenField(c, {2.0f, 2.0f, 318.0f, 44.0f}, 10.0f, kCream, kTeal);
                    }});
  pieces.push_back({"ui", "edit_caret", 4, 30, true, [](TCanvas& c, const TArtContext&) {
                      c.Fill(MaskOf(4, 30, RoundedRect(0.5f, 1.0f, 3.5f, 29.0f, 1.5f)), Solid(kTealDeep));
                    }});
}

}  // namespace qm::tools::art
