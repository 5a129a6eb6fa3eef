#pragma once

// Zooming and rotating transforms: the inner widget scaled about a centre, turned about its
// middle, or turned at a steady pace.

#include "widgets/transform/transform_widget.h"

namespace qm {

// Zooms of at most 0.01 either way become 0.01, whether set or loaded.
inline constexpr double kMinZoom = 0.01;

// "zoom_widget". Storage keys, after the smooth move widget's:
//   "smooth"              yes/no  no  filtered scaling (a widget made in code has it on)
//   "zoom"                float   1   both zooms
//   "zoomx", "zoomy"      float   "zoom"  saved as "zoom" when equal; negative mirrors
//   "centerx", "centery"  float   0   the inner widget's pixel that stays at the anchor
// All are properties; "zoom" reads "zoomx".
class TZoomWidget : public TSmoothMoveWidget {
 public:
  void Initialize() override;
  int GetWidth() override;
  int GetHeight() override;
  double GetLeft() override;
  double GetTop() override;

  void SetZoomX(double value);
  void SetZoomY(double value);
  void SetCenterX(double value);
  void SetCenterY(double value);
  double GetZoomX() const { return zoom_x_; }
  double GetZoomY() const { return zoom_y_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void RenderTransform(const SurfacePtr& target) override;
  TPoint GetResultOffset() override;
  TPoint LocalToChild(const TPoint& point) override;
  // Runs after every change of zoom or centre.
  virtual void GeometryChanged() {}

  bool smooth_ = true;
  double zoom_x_ = 1;
  double zoom_y_ = 1;
  double center_x_ = 0;
  double center_y_ = 0;
};

// "rotate_widget": "angle" (degrees, 0; always saved; a property) turns the zoomed inner
// widget about its middle; the widget is a square around the turned picture.
class TRotateWidget : public TZoomWidget {
 public:
  int GetWidth() override;
  int GetHeight() override;
  double GetLeft() override;
  double GetTop() override;
  void SetAngle(double degrees);
  double GetAngle() const { return angle_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void RenderTransform(const SurfacePtr& target) override;
  TPoint GetResultOffset() override;
  TPoint LocalToChild(const TPoint& point) override;
  void GeometryChanged() override;
  void InvalidateTransform() override;

 private:
  int Side();
  double angle_ = 0;
  double radius_ = 0;
  double offset_x_ = 0;  // the centre's offset from the middle, zoomed and turned
  double offset_y_ = 0;
};

// "rotate_widget_timed". Storage keys, after the rotate widget's (always saved; properties):
//   "rotate"        yes/no  no    turns while the clock runs
//   "startangle"    degrees 0     the angle at clock 0 (also the loaded angle)
//   "rotationtime"  ms      1000  one turn, towards smaller angles; 0 stands still
class TTimedRotateWidget : public TRotateWidget {
 protected:
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  bool rotate_ = false;
  double start_angle_ = 0;
  int rotation_time_ = 1000;
};

}  // namespace qm
