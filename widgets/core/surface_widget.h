#pragma once

// Widgets that show a surface: TSurfaceWidget ("surface_widget": a part of any surface, or a
// colour through its alpha) and TLinkedSurfaceWidget ("linked_surface_widget": a snapshot of
// another widget, taken every clock tick).

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/core/visual_widget.h"

namespace qm {

// "surface_widget", storage keys after the visual widget's:
//   "drawmode"   copyrect/fillcolor  copyrect  blit the surface, or paint "fillcolor"
//                                              through its alpha
//   "fillcolor"  colour              0         ARGB, "$AARRGGBB" (saved always)
// Properties: "surface" (the surface; writing one takes its size and resets the shifts),
// "width", "height", "shiftleft", "shifttop" (the part shown: writing moves the widget),
// "fillcolor" (written as a colour text), "drawmode" (0 or 1).
class TSurfaceWidget : public TVisualWidget {
 public:
  void Draw(const SurfacePtr& surface, int x, int y) override;
  int GetWidth() override { return width_; }
  int GetHeight() override { return height_; }
  // Releases the surface.
  void Detach() override;
  // The ISurface in Value (nil otherwise): moved, its size, no shifts.
  virtual void SetSurface(const Variant& value);
  const SurfacePtr& GetSurface() const { return surface_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  // Shows Surface as SetSurface does, without making a Variant.
  void TakeSurface(SurfacePtr surface);

 private:
  void StoreMoving(std::int32_t& field, const Variant& value);

  SurfacePtr surface_;
  std::uint8_t draw_mode_ = 0;
  std::uint32_t fill_color_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t shift_left_ = 0;
  std::int32_t shift_top_ = 0;
};

// "linked_surface_widget", storage keys after the surface widget's:
//   "linked_widget_name"  path  ""  the widget shown (also a property)
// Every clock tick it draws the linked widget into one of two surfaces it keeps, as that
// widget's GetImage would; nothing (no surface) while the widget is missing or has no engine.
class TLinkedSurfaceWidget : public TSurfaceWidget {
 public:
  const std::string& GetLinkedWidgetName() const { return linked_widget_name_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string linked_widget_name_;
  SurfacePtr snapshots_[2];
};

}  // namespace qm
