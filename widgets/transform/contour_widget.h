#pragma once

// An outline of one colour around the opaque pixels of the inner widget.

#include <cstdint>

#include "widgets/transform/transform_widget.h"

namespace qm {

// "contour_widget". Storage keys, after the transform's (all always saved; properties):
//   "alphalimit"        0-255   0    pixels with alpha above it are opaque
//   "contourcolor"      colour  0    the outline's colour; its alpha is the outline's
//   "contourthickness"  integer 1    pixels of outline; 1 fades the corners to half
//   "showcontour"       yes/no  yes  without it the inner widget is drawn plainly
// The widget is the inner widget's bounds grown by the thickness on every side; the inner
// widget is drawn there whether visible or not, and shown only when visible.
class TContourWidget : public TTransformWidget {
 public:
  int GetWidth() override;
  int GetHeight() override;
  double GetLeft() override;
  double GetTop() override;
  TRect GetBoundsRect() override;

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void RenderTransform(const SurfacePtr& target) override;
  TPoint GetResultOffset() override;

 private:
  void StampOutline(ISurface& shape, ISurface& target);
  int alpha_limit_ = 0;
  std::uint32_t color_ = 0;
  int thickness_ = 1;
  bool show_contour_ = true;
  // The inner widget drawn alone, kept between renders.
  SurfacePtr shape_;
};

}  // namespace qm
