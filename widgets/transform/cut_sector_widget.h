#pragma once

// The inner widget with a pie sector cut out.

#include "widgets/transform/transform_widget.h"

namespace qm {

// "cutsector_widget". Storage keys, after the transform's (all always saved; properties):
//   "centerx", "centery"       float    0  the sector's tip, in the widget's pixels
//   "startangle", "endangle"   degrees  0  from start (included) to end, clockwise on the
//                                           screen from the right (y grows downwards)
// The widget takes the inner widget's place and size.
class TCutSectorWidget : public TTransformWidget {
 public:
  int GetWidth() override { return GetInner() ? GetInner()->GetWidth() : 0; }
  int GetHeight() override { return GetInner() ? GetInner()->GetHeight() : 0; }
  double GetLeft() override;
  double GetTop() override;
  // Whether the direction F (degrees, -180..180) lies in the sector from S to E.
  static bool InSector(double f, double s, double e);

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void RenderTransform(const SurfacePtr& target) override;
  TPoint GetResultOffset() override;

 private:
  double* Field(std::string_view name);
  double center_x_ = 0;
  double center_y_ = 0;
  double start_angle_ = 0;
  double end_angle_ = 0;
};

}  // namespace qm
