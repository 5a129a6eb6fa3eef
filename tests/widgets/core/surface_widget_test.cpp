/*
 * Checks how surface widgets draw a picture, answer property writes and mirror other widgets. The
 * tests load a widget tree from XML, write properties by name and run a frame before reading
 * pixels or the list of repainted places. Quadrants builds a new surface on each call, so two
 * calls give equal pixels in different objects, and Near compares the colours that mirrored
 * widgets show.
 */
#include "widgets/core/surface_widget.h"

#include <gtest/gtest.h>

#include "tests/widgets/widget_test_support.h"

namespace qm::testing {
namespace {

using SurfaceWidgetTest = WidgetScreenTest;

// 16 x 16: four quadrants of colour, the alpha rising to the right in the lower half.
SurfacePtr Quadrants() {
  SurfacePtr surface = CreateObject<TSurface>();
  surface->SetSize(16, 16);
  surface->SetAlphaChannel(true);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The top byte of these constants is masked off below; alpha has its own formula. In the
      // lower half column 0 gets 15 and column 15 gets 255, while the upper half stays opaque.
      const std::uint32_t colour = y < 8 ? (x < 8 ? 0xFFE04040u : 0xFF40E040u) : (x < 8 ? 0x004040E0u : 0x00E0E040u);
      const std::uint32_t alpha = y < 8 ? 0xFFu : static_cast<std::uint32_t>(x * 16 + 15);
      *surface->GetPixelAddress(x, y) = (colour & 0x00FFFFFF) | (alpha << 24);
    }
  }
  return surface;
}

// Within 2 of each other in every channel: pictures taken of a widget are blended once more.
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    // Signed values keep the differences from wrapping: 0xFD against 0xFF gives -2 and 2, which
    // passes, while 0xFC gives 3 and fails.
    const int x = static_cast<int>((a >> shift) & 0xFF);
    const int y = static_cast<int>((b >> shift) & 0xFF);
    if (x - y > 2 || y - x > 2) return false;
  }
  return true;
}

// The widgets start 20 apart across and 22 apart down, so pictures of 16 x 16 do not overlap.
constexpr char kTwoModes[] = R"(<widget type="group_widget" name="root" visible="yes"><widgets>
    <widget type="surface_widget" name="copy" visible="yes" anchor_left="4" anchor_top="4"/>
    <widget type="surface_widget" name="shifted" visible="yes" anchor_left="24" anchor_top="4"/>
    <widget type="surface_widget" name="fill" visible="yes" anchor_left="4" anchor_top="26"
        drawmode="fillcolor" fillcolor="$FFF0F0F0"/>
    <widget type="surface_widget" name="fill_shifted" visible="yes" anchor_left="24" anchor_top="26"
        drawmode="fillcolor" fillcolor="$FFF0C000"/>
    </widgets></widget>)";

TEST_F(SurfaceWidgetTest, DrawsItsSurfaceOrItsColourThroughItWithShifts) {
  Load(kTwoModes);
  const SurfacePtr picture = Quadrants();
  for (const char* name : {"copy", "shifted", "fill", "fill_shifted"}) Find(name)->SetProperty("surface", Variant(picture));
  for (const char* name : {"shifted", "fill_shifted"}) {
    Find(name)->SetProperty("shiftleft", Variant(4));
    Find(name)->SetProperty("shifttop", Variant(6));
    Find(name)->SetProperty("width", Variant(10));
    Find(name)->SetProperty("height", Variant(8));
  }
  // Neither the XML nor a write gives copy a width, so the 16 comes from the surface.
  EXPECT_EQ(Find("copy")->GetWidth(), 16) << "the surface's size";
  EXPECT_EQ(Find("fill")->GetProperty("drawmode").AsInt(), 1);
  Frame();
  ExpectPicture("surface_widget/both_modes_with_shifts");
}

TEST_F(SurfaceWidgetTest, PropertyWritesMoveOrChangeOnlyWhenTheyDiffer) {
  Load(kTwoModes);
  const WidgetPtr copy = Find("copy");
  copy->SetProperty("surface", Variant(Quadrants()));
  Frame();
  struct Case {
    const char* what;
    const char* name;
    Variant value;
    bool repaints;
  };
  // The cases run in order on one widget, so each starts from what the last one left. Zero counts
  // as the same shift and colour although the XML sets neither. A new fill colour must repaint
  // even before the fill mode is on. The new surface has the same pixels as the old one and
  // repaints because it is another object. The integer 5 holds no interface, so writing it clears
  // the surface.
  const Case cases[] = {
      {"the same shift", "shiftleft", Variant(0), false},
      {"another shift", "shiftleft", Variant(2), true},
      {"the same fill colour", "fillcolor", Variant(0), false},
      {"another fill colour as text", "fillcolor", Variant("$FF123456"), true},
      {"a draw mode outside the choices", "drawmode", Variant(7), false},
      {"the fill mode", "drawmode", Variant(1), true},
      {"a new surface", "surface", Variant(Quadrants()), true},
      {"no surface", "surface", Variant(5), true},
  };
  for (const Case& c : cases) {
    copy->SetProperty(c.name, c.value);
    Frame();
    EXPECT_EQ(!Repainted().empty(), c.repaints) << c.what;
    ExpectFullRedrawEqual();
  }
  EXPECT_EQ(copy->GetProperty("fillcolor").AsInt(), 0xFF123456);
  EXPECT_EQ(copy->GetWidth(), 0) << "without a surface";
  EXPECT_FALSE(copy->GetProperty("surface").AsInterface());
}

TEST_F(SurfaceWidgetTest, DetachingReleasesTheSurface) {
  Load(kTwoModes);
  const WidgetPtr copy = Find("copy");
  copy->SetProperty("surface", Variant(Quadrants()));
  copy->Detach();
  EXPECT_FALSE(copy->GetProperty("surface").AsInterface());
}

TEST_F(SurfaceWidgetTest, LinkedSurfaceShowsAFreshSnapshotEveryTick) {
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
      <widget type="group_widget" name="source" visible="yes" anchor_left="2" anchor_top="2"><widgets>
        <widget type="test_box" name="box" visible="yes" width="6" height="4" color="$FF00FF00"/></widgets></widget>
      <widget type="linked_surface_widget" name="mirror" visible="yes" anchor_left="30" anchor_top="2"
          linked_widget_name="../source"/>
      <widget type="linked_surface_widget" name="nothing" visible="yes" linked_widget_name="../missing"/>
      </widgets></widget>)");
  Frame();
  EXPECT_EQ(Find("mirror")->GetWidth(), 6);
  EXPECT_PRED2(Near, Pixel(31, 3), 0xFF00FF00u);
  const auto first = Find("mirror")->GetProperty("surface").AsInterface<ISurface>();
  Find("source/box")->SetProperty("color", Variant("$FFFF0000"));
  Frame();
  EXPECT_PRED2(Near, Pixel(31, 3), 0xFFFF0000u);
  ExpectFullRedrawEqual();
  // The mirror swaps between two surfaces, so the second frame shows the other one and this third
  // frame is needed to meet the first again.
  Frame();
  EXPECT_EQ(Find("mirror")->GetProperty("surface").AsInterface<ISurface>(), first) << "two kept pictures in turn";
  // Both images live until the statement ends, so the second cannot reuse the address of the
  // first.
  EXPECT_NE(Find("source")->GetImage(), Find("source")->GetImage()) << "pictures asked for are new";
  EXPECT_EQ(Find("nothing")->GetWidth(), 0);
  EXPECT_EQ(Find("mirror")->GetProperty("linked_widget_name").AsString(), "../source");
}

TEST_F(SurfaceWidgetTest, ALinkedSurfaceMayShowAGroupThatHoldsIt) {
  Load(R"(<widget type="group_widget" name="root" visible="yes"><widgets>
      <widget type="test_box" name="box" visible="yes" width="6" height="4" color="$FF0000FF"/>
      <widget type="linked_surface_widget" name="mirror" visible="yes" anchor_left="10" linked_widget_name=".."/>
      </widgets></widget>)");
  // The link path starts at the mirror, so ".." is the group around it. Its picture comes from an
  // earlier tick, which is why more than one frame must run. Pixel (11, 1) lies one pixel in from
  // the mirror's corner at (10, 0), and so shows the box at (1, 1).
  Frames(3);
  EXPECT_PRED2(Near, Pixel(11, 1), 0xFF0000FFu) << "the box, as the group was drawn a tick before";
  ExpectFullRedrawEqual();
}

}  // namespace
}  // namespace qm::testing
