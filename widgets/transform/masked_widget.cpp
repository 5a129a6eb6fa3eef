/*
 * Renders the inner widget's picture through the alpha of a named image. RenderTransform looks the
 * image up by name at each render and passes both surfaces to DrawMasked; when either is lacking,
 * the target stays as the base class cleared it, fully transparent.
 */
#include "widgets/transform/masked_widget.h"

#include "engine/objects/storage_values.h"
#include "engine/resource/image_resource.h"

namespace qm {

void TMaskedSurfaceWidget::RenderTransform(const SurfacePtr& target) {
  IEngine* engine = Engine();
  if (!engine || resource_name_.empty()) return;
  const auto mask_image = std::dynamic_pointer_cast<IImageResource>(engine->GetResource(resource_name_));
  const SurfacePtr mask = mask_image ? mask_image->GetSurface() : nullptr;
  // The inner picture is asked for only when there is a mask, so a non-null image below also means
  // that mask can be dereferenced.
  const SurfacePtr image = mask ? InnerImage() : nullptr;
  if (!image) return;
  // The picture holds the inner widget's bounds with their corner at its top-left.
  const TRect picture{0, 0, image->GetWidth(), image->GetHeight()};
  target->DrawMasked(image, picture, mask, {0, 0, mask->GetWidth(), mask->GetHeight()}, picture);
}

void TMaskedSurfaceWidget::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "resourcename") value = Variant(resource_name_);
  else TTransformWidget::DoGetProperty(name, value);
}

void TMaskedSurfaceWidget::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "resourcename") {
    const std::string text = value.AsString();
    if (text == resource_name_) return;
    resource_name_ = text;
    // Only the masking is repeated: a new mask does not make the kept inner picture stale.
    InvalidateTransform();
  } else {
    TTransformWidget::DoSetProperty(name, value);
  }
}

void TMaskedSurfaceWidget::LoadData(const HierStoragePtr& storage) {
  TTransformWidget::LoadData(storage);
  resource_name_ = ReadStorageString(storage, "resourcename", "");
}

void TMaskedSurfaceWidget::SaveData(const HierStoragePtr& storage) {
  TTransformWidget::SaveData(storage);
  WriteStorageString(storage, "resourcename", resource_name_);
}

}  // namespace qm
