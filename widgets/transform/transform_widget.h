#pragma once

// The base of the transform widgets, and the widget that moves its inner widget by
// fractions of a pixel.

#include <cstdint>
#include <vector>

#include "widgets/core/decorate_widget.h"
#include "widgets/render_limits.h"

namespace qm {


// Where a widget's anchor lies within its bounds, rounded.
TPoint AnchorInBounds(IWidget& widget);

// Storage keys, after the decorator's:
//   "need_to_repaint"  yes/no  yes     the render surface is rendered again before its next use
//   "blendingmode"     enum    normal  how the render surface is drawn (always saved)
// Both are properties.
class TTransformWidget : public TDecorateWidget {
 public:
  void Draw(const SurfacePtr& surface, int x, int y) override;
  // The bounds, then only where the rendered picture has alpha above 0.
  bool HitTest(const TPoint& point, bool ignore_visibility) override;
  // The inner widget's pass first: when it repainted, the transform renders again.
  void UpdateFrame(bool force_old, bool force_new) override;
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;

  // IWidgetOwner: mouse positions reach the inner widget in its own space.
  TPoint ScreenToLocal(const TPoint& point) override;
  // The inner widget's repaints only mark the render surface dirty.
  void InvalidateRect(const TRect& rect) override;

  bool IsTransformDirty() const { return dirty_; }
  // The render surface; nil before the first draw or hit test.
  const SurfacePtr& GetRenderSurface() const { return render_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  // Fills the cleared render surface.
  virtual void RenderTransform(const SurfacePtr& target) = 0;
  // Where the render surface's corner lies from the anchor point.
  virtual TPoint GetResultOffset() { return {0, 0}; }
  // A point of the render surface's space in the inner widget's owner space.
  virtual TPoint LocalToChild(const TPoint& point) { return point; }
  // Changed, moved and dirty.
  virtual void InvalidateTransform();
  void MarkDirty() { dirty_ = true; }
  // The owner's engine; nil while detached.
  IEngine* Engine() { return HasOwner() ? OwnerRaw()->GetEngine() : nullptr; }
  // The inner widget's picture, as its GetImage takes it (its bounds, the corner at the
  // top-left), in a surface the transform keeps; nil without an inner widget or engine.
  SurfacePtr InnerImage();

 private:
  // Sizes the render surface to the bounds and renders it when dirty; false when there is
  // nothing to draw.
  bool UpdateSurface();

  SurfacePtr render_;
  SurfacePtr inner_image_;
  bool inner_changed_ = true;  // the inner widget repainted since its picture was taken
  bool dirty_ = true;
  std::uint8_t blend_mode_ = kBlendNormal;
};

// "smooth_move_widget": the inner widget placed at a fraction of a pixel. Storage keys:
//   "sampling_step"  float   0.25  fractions are multiples of it (0..1; 0 any fraction)
//   "caching"        yes/no  no    renders each of the 1/step x 1/step fractions once
// The anchor is the whole pixel; the widget is one pixel wider and higher than the inner one.
class TSmoothMoveWidget : public TTransformWidget {
 public:
  void SetAnchorLeft(double value) override;
  void SetAnchorTop(double value) override;
  int GetWidth() override;
  int GetHeight() override;
  double GetSubX() const { return sub_x_; }
  double GetSubY() const { return sub_y_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void RenderTransform(const SurfacePtr& target) override;
  void InvalidateTransform() override;
  // The fraction of V kept: whole multiples of the sampling step.
  double Fraction(double v) const;

 private:
  double step_ = 0.25;
  bool caching_ = false;
  double sub_x_ = 0;
  double sub_y_ = 0;
  std::vector<SurfacePtr> cache_;  // N x N, row by row
};

}  // namespace qm
