/*
 * Fills the widget's rectangle with one colour at the widget's opacity. Draw works through a mask
 * surface that it gets from the engine on first use and keeps for later calls.
 */
#include "widgets/motion/rect_widget.h"

#include <algorithm>

#include "engine/objects/storage_values.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/text/number_text.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TRectWidget::Draw(const SurfacePtr& surface, int x, int y) {
  const int width = GetWidth();
  const int height = GetHeight();
  // The owner test must stay ahead of the engine lookup, which goes through the owner.
  if (!surface || width <= 0 || height <= 0 || !HasOwner()) return;
  if (!mask_) {
    IEngine* engine = OwnerRaw()->GetEngine();
    if (!engine) return;
    mask_ = engine->CreateSurface();
    // The member stays empty after a failed creation, so the next Draw tries again.
    if (!mask_) return;
    mask_->SetAlphaChannel(false);
  }
  // Only the part on the surface is painted: the mask need be no larger, and grows only.
  TRect part;
  // The far edges are summed in 64 bits, so a large position cannot wrap round to a negative edge.
  const TRect dest{x, y, SaturateToInt(std::int64_t{x} + width), SaturateToInt(std::int64_t{y} + height)};
  if (!IntersectRects(dest, {0, 0, surface->GetWidth(), surface->GetHeight()}, part)) return;
  const int part_width = part.Right - part.Left;
  const int part_height = part.Bottom - part.Top;
  if (mask_->GetWidth() < part_width || mask_->GetHeight() < part_height) {
    // Each side keeps its larger size: a 100x50 mask that must cover 80x60 becomes 100x60.
    mask_->SetSize(std::max(part_width, mask_->GetWidth()), std::max(part_height, mask_->GetHeight()));
  }
  surface->DrawColor(color_, mask_, {0, 0, part_width, part_height}, part, GetTransparentLevel(), kBlendNormal);
}

void TRectWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "color") {
    const std::uint32_t color = TextToColor(value.AsString(), color_);
    // Compared before the assignment, so setting the same colour again does not mark the widget as
    // changed.
    if (color != color_) SetChanged(true);
    color_ = color;
  } else {
    TSingleWidget::DoSetProperty(name, value);
  }
}

void TRectWidget::LoadData(const HierStoragePtr& storage) {
  TSingleWidget::LoadData(storage);
  color_ = ReadStorageColor(storage, "color", 0);
}

void TRectWidget::SaveData(const HierStoragePtr& storage) {
  TSingleWidget::SaveData(storage);
  WriteStorageColor(storage, "color", color_);
}

}  // namespace qm
