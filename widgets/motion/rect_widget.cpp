#include "widgets/motion/rect_widget.h"

#include "engine/objects/storage_values.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/text/number_text.h"

namespace qm {

void TRectWidget::Draw(const SurfacePtr& surface, int x, int y) {
  const int width = GetWidth();
  const int height = GetHeight();
  if (!surface || width <= 0 || height <= 0 || !HasOwner()) return;
  if (!mask_) {
    IEngine* engine = OwnerRaw()->GetEngine();
    if (!engine) return;
    mask_ = engine->CreateSurface();
    if (!mask_) return;
    mask_->SetAlphaChannel(false);
  }
  if (mask_->GetWidth() != width || mask_->GetHeight() != height) mask_->SetSize(width, height);
  surface->DrawColor(color_, mask_, {0, 0, width, height}, {x, y, x + width, y + height}, GetTransparentLevel(),
                     kBlendNormal);
}

void TRectWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "color") {
    const std::uint32_t color = TextToColor(value.AsString(), color_);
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
