#pragma once

// A filled rectangle of one colour.

#include <cstdint>

#include "widgets/core/visual_widget.h"

namespace qm {

// "rect_widget". Storage key, after the single widget's:
//   "color"  colour  0  always saved; needs its alpha byte ("$FF...") to show
// "color" is a writable property (colour text), not a readable one.
class TRectWidget : public TSingleWidget {
 public:
  void Draw(const SurfacePtr& surface, int x, int y) override;
  std::uint32_t GetColor() const { return color_; }

 protected:
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::uint32_t color_ = 0;
  // A mask without alpha channel paints all it covers; kept across frames.
  SurfacePtr mask_;
};

}  // namespace qm
