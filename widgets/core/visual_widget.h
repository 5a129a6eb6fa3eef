#pragma once

// The visible widgets' bases: visibility, position, z order and the dirty-rectangle pass
// (TVisualWidget), and a widget with its own width and height (TSingleWidget).

#include <cstdint>
#include <optional>

#include "widgets/core/abstract_widget.h"

namespace qm {

// Storage keys, after the abstract widget's:
//   "visible"       yes/no  no  drawn and hit; every ancestor of a clickable widget needs it
//   "z"             integer 0   drawing order among siblings, ascending
//   "anchor_left"   float   0   position in the owner's space (saved always)
//   "anchor_top"    float   0
//   "mousestop"     yes/no  no  takes the mouse; every ancestor of a clickable widget needs it
class TVisualWidget : public TAbstractWidget {
 public:
  bool IsVisible() final { return visible_; }
  void SetVisible(bool value) override { visible_ = value; }
  int GetZ() override { return z_; }
  void SetZ(int value) override;
  double GetAnchorLeft() override { return anchor_left_; }
  void SetAnchorLeft(double value) override;
  double GetAnchorTop() override { return anchor_top_; }
  void SetAnchorTop(double value) override;
  double GetLeft() override { return anchor_left_; }
  double GetTop() override { return anchor_top_; }
  bool IsMouseStop() override { return mousestop_; }
  void SetMouseStop(bool value) override { mousestop_ = value; }
  bool WasVisible() final { return was_visible_; }
  // The widget drawn into a new surface with an alpha channel, the size of its bounds, the
  // bounds' corner at the picture's top-left.
  SurfacePtr GetImage() override;
  // Invalidates the last rectangle when the widget moved, hid or is forced, and the current
  // one when it is shown and moved, changed, new or forced. Needs an owner.
  void UpdateFrame(bool force_old, bool force_new) override;

  // Where the widget paints, in screen coordinates, as of its last dirty pass: empty while it
  // is hidden; nothing before its first pass with an owner or when it may paint anywhere.
  std::optional<TRect> GetPaintRect() const {
    return paint_known_ ? std::optional<TRect>(paint_rect_) : std::nullopt;
  }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  bool IsMoved() const { return moved_; }
  void SetMoved() { moved_ = true; }
  // The visual part of the dirty pass alone (the flags of the base already cleared).
  void UpdateVisual(bool force_old, bool force_new) {
    const bool visible = visible_;
    if (moved_ || first_update_ || GetChanged() || force_old || force_new || visible != was_visible_) {
      RepaintVisual(force_old, force_new);
      return;
    }
    // Nothing to repaint: the rectangles stand as the last pass with an owner left them.
    paint_rect_ = visible ? current_rect_ : TRect{};
    paint_known_ = true;
  }
  const TRect& CurrentRect() const { return current_rect_; }
  void SetPaintRect(const std::optional<TRect>& rect) {
    paint_known_ = rect.has_value();
    if (rect) paint_rect_ = *rect;
  }

 private:
  void RepaintVisual(bool force_old, bool force_new);

  double anchor_left_ = 0;
  double anchor_top_ = 0;
  bool mousestop_ = false;
  TRect last_rect_;
  TRect current_rect_;
  TRect paint_rect_;
  bool paint_known_ = false;
};

// Storage keys, after the visual widget's:
//   "width"   integer  0  pixels (saved always)
//   "height"  integer  0
// Both are also writable properties.
class TSingleWidget : public TVisualWidget {
 public:
  int GetWidth() override { return width_; }
  int GetHeight() override { return height_; }
  // Each stores a changed value and marks the widget moved.
  virtual void SetWidth(int value);
  virtual void SetHeight(int value);

 protected:
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace qm
