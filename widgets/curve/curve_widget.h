#pragma once

// A path drawn by stamping a brush (the first child widget) along it, at once or growing
// over time, into a canvas that is drawn again only when something changed.

#include <cstdint>
#include <memory>

#include "widgets/core/group_widget.h"
#include "widgets/curve/antialiaser.h"
#include "widgets/curve_widget_interface.h"

namespace qm {

// "curve_widget". Storage keys, after the group's (all always saved):
//   "curve_time"    ms       100000  the widget's time to live; a curve still drawing outlives it
//   "draw_shift"    float    1       path units between stamped points
//   "smooth"        yes/no   yes     stamp through the antialiaser (a soft line)
//   "stepping"      yes/no   no      the curve grows over "drawtime"
//   "drawtime"      ms       1000
//   "drawmode"      enum     fillcolor  "/copyrect/fillcolor": the brush's pixels, or
//                                       "fillcolor" through its alpha
//   "blendingmode"  enum     normal
//   "fillcolor"     colour   -1 (opaque white)
//   child "function"  the path, kept when it is a path function
// The path is in the owner's space whatever the anchors; the bounds are the path's, grown by
// the brush, cut to the screen. Properties: "fillcolor" (colour text; -1 when no number),
// "drawmode" ("copyrect" or fillcolor), "state" (0 drawing, 1 finished; read only),
// "stepping_direction" (1 grows from nothing, -1 shrinks from the whole curve, else stands),
// "currentT" (the drawn fraction).
class TCurveWidget : public TGroupWidget, public virtual ICurveWidget {
 public:
  TCurveWidget();
  void Initialize() override;
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  double GetLeft() override { return GetBoundsRect().Left; }
  double GetTop() override { return GetBoundsRect().Top; }
  int GetWidth() override;
  int GetHeight() override;
  TRect GetBoundsRect() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;
  bool HitTest(const TPoint& point, bool ignore_visibility) override;

  // ICurveWidget
  std::shared_ptr<IPathFunction> GetPath() override { return path_; }
  void SetPath(const std::shared_ptr<IPathFunction>& path) override;
  void RefreshPath() override;
  void SetDrawShift(float value) override;

  int GetPointsDrawn() const { return points_drawn_; }
  int GetState() const { return state_; }
  const SurfacePtr& GetCanvas() const { return canvas_; }

 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void MakeDirty();
  // Total points: the path's length over the shift, rounded.
  int CountPoints();
  // Brings the canvas up to date; false when there is nothing to show.
  bool Redraw();
  void Stamp(int x, int y, std::uint8_t opacity);
  void PlotSmooth(int x, int y, double k);
  TPoint CanvasOrigin();

  std::shared_ptr<IPathFunction> path_;
  double draw_shift_ = 1;
  bool smooth_ = true;
  bool stepping_ = false;
  int draw_time_ = 1000;
  std::uint8_t draw_mode_ = kDrawModeFillColor;
  std::uint8_t blend_mode_ = kBlendNormal;
  std::uint32_t fill_color_ = 0xFFFFFFFF;

  WidgetPtr brush_;
  SurfacePtr brush_image_;
  SurfacePtr canvas_;
  int canvas_width_ = 0;
  int canvas_height_ = 0;
  bool dirty_ = true;
  TRect bounds_{0, 0, 0, 0};
  int total_ = 0;
  int points_drawn_ = 0;
  double current_t_ = 0;
  int direction_ = 1;
  int state_ = 1;
  TAntialiaser antialiaser_;
};

}  // namespace qm
