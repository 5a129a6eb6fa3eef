#pragma once

// A clipping window onto the inner widget, scrolled by a shift.

#include "widgets/transform/transform_widget.h"

namespace qm {

// "scrollarea_widget". Storage keys, after the transform's (also properties):
//   "width", "height"       integer  0  the window (always saved)
//   "shiftleft", "shifttop"  integer  0  the inner point shown at the window's corner
//                                       (saved when not 0)
class TScrollAreaWidget : public TTransformWidget {
 public:
  int GetWidth() override { return width_; }
  int GetHeight() override { return height_; }
  virtual void SetWidth(int value);
  virtual void SetHeight(int value);

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void RenderTransform(const SurfacePtr& target) override;
  TPoint LocalToChild(const TPoint& point) override;

 private:
  int width_ = 0;
  int height_ = 0;
  int shift_left_ = 0;
  int shift_top_ = 0;
};

}  // namespace qm
