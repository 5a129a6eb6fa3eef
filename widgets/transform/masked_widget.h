#pragma once

// The inner widget cut out by the alpha of an image.

#include <string>

#include "widgets/transform/transform_widget.h"

namespace qm {

// "masked_widget": "resourcename" (always saved) names the image resource whose alpha
// decides which inner pixels survive (alpha above 0); the mask is stretched over the inner
// widget's picture. Without the mask nothing is drawn. The widget has the inner widget's size.
class TMaskedSurfaceWidget : public TTransformWidget {
 public:
  int GetWidth() override { return GetInner() ? GetInner()->GetWidth() : 0; }
  int GetHeight() override { return GetInner() ? GetInner()->GetHeight() : 0; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void RenderTransform(const SurfacePtr& target) override;

 private:
  std::string resource_name_;
};

}  // namespace qm
