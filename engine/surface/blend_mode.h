#pragma once

#include <cstdint>
#include <string_view>

namespace qm {

// The Mode byte of ISurface::Draw and ISurface::DrawColor. The values are the indices of
// kBlendModeChoices, the enumeration under which data name them ("blendingmode").
enum BlendMode : std::uint8_t {
  kBlendNormal = 0,       // alpha blend, source over destination
  kBlendScreen = 1,       // inverse of the product of the inverses
  kBlendOverlay = 2,      // multiply in the dark half of the destination, screen in the light
  kBlendLinearLight = 3,  // adds the source's distance from mid-grey, both ways
  kBlendAddition = 4,     // adds, saturating at 255
  kBlendMaxOpaque = 5,    // the more opaque pixel wins
  kBlendBltFast = 6,      // plain copy, whatever alpha and opacity
};
inline constexpr std::string_view kBlendModeChoices =
    "/normal/screen/overlay/linearlight/addition/maxopaque/bltfast";

// How a surface widget paints its surface ("drawmode"): a blit of its pixels, or its fill
// colour through the surface's alpha.
enum SurfaceDrawMode : std::uint8_t {
  kDrawModeCopyRect = 0,
  kDrawModeFillColor = 1,
};
inline constexpr std::string_view kDrawModeChoices = "/copyrect/fillcolor";

}  // namespace qm
