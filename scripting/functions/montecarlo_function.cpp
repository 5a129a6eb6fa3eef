/*
 * Samples random pixels of the picture named by a cell until one has enough alpha or the tries run
 * out. The picture is resolved from its handle on every Calculate, so a released handle simply
 * finds nothing.
 */
#include "scripting/functions/montecarlo_function.h"

#include <cmath>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/surface/surface.h"
#include "scripting/numeric.h"
#include "scripting/params/cell_references.h"

namespace qm {

void TMonteCarloFunction::Calculate() {
  const TFloatMatrix& cells = Cells();
  if (cells.GetRowCount(0) == 0) return;
  // Cleared up front so that every exit below reports failure. Only this cell is reset; the others
  // keep the values of the last hit.
  cells.Set(0, 0, 0.0f);
  const int inputs = cells.GetRowCount(1);
  if (cells.GetColCount() < 2 || inputs < 1) return;
  const auto surface = std::dynamic_pointer_cast<ISurface>(ResolveCellReference(cells.Get(1, 0)));
  if (!surface) return;
  const double threshold = inputs >= 2 ? cells.Get(1, 1) : 1.0;
  // Rounded, not truncated: 2.7 means 3 tries. NaN, zero or a negative count gives none.
  const std::int64_t tries = inputs >= 3 ? TruncOrZero(std::nearbyint(cells.Get(1, 2))) : 1;
  const int width = surface->GetWidth();
  const int height = surface->GetHeight();
  for (std::int64_t attempt = 0; attempt < tries; ++attempt) {
    const auto x = static_cast<int>(RandomInt(width));
    const auto y = static_cast<int>(RandomInt(height));
    const std::uint32_t pixel = surface->GetPixel(x, y);
    // Alpha is the top byte: 0x80FF4020 splits into alpha 128, red 255, green 64 and blue 32.
    const auto alpha = static_cast<double>(pixel >> 24);
    if (alpha < threshold) continue;
    cells.Set(0, 0, 1.0f);
    cells.Set(0, 1, static_cast<float>(x));
    cells.Set(0, 2, static_cast<float>(y));
    cells.Set(0, 3, static_cast<float>((pixel >> 16) & 0xFF));
    cells.Set(0, 4, static_cast<float>((pixel >> 8) & 0xFF));
    cells.Set(0, 5, static_cast<float>(pixel & 0xFF));
    cells.Set(0, 6, static_cast<float>(alpha));
    return;
  }
}

}  // namespace qm
