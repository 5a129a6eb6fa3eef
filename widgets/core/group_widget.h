#pragma once

// Widgets that hold other widgets: TGroupWidget (children, factories, the owner interface
// for its children) and TVisualGroupWidget ("group_widget": drawn children, bounds, picking
// and an optional cached picture).

#include <memory>
#include <optional>

#include "widgets/core/visual_widget.h"
#include "widgets/core/widget_collection.h"
#include "widgets/widget_factory.h"
#include "widgets/widget_owner.h"

namespace qm {

// Loading stops creating children below this depth of nested groups and decorators, so no
// document can build a tree that overflows the stack.
inline constexpr int kMaxWidgetTreeDepth = 256;

// Counts the nested loads of children; false once kMaxWidgetTreeDepth is reached.
class TWidgetLoadDepth {
 public:
  TWidgetLoadDepth() : allowed_(depth_ < kMaxWidgetTreeDepth) { ++depth_; }
  ~TWidgetLoadDepth() { --depth_; }
  TWidgetLoadDepth(const TWidgetLoadDepth&) = delete;
  TWidgetLoadDepth& operator=(const TWidgetLoadDepth&) = delete;
  bool Allowed() const { return allowed_; }

 private:
  static inline thread_local int depth_ = 0;
  bool allowed_;
};

// Storage keys, after the visual widget's:
//   child "widgets"           the children: "widget" elements created by their "type";
//                             sibling names are unique ignoring case (name every child)
//   child "widgetfactories"   named widget templates for CreateWidgetFromFactory
// A hidden group that is not paused ticks its children once, then they wait until it is
// shown: hide groups with Show(false), which also pauses.
class TGroupWidget : public TVisualWidget, public virtual IWidgetOwner {
 public:
  void Initialize() override;
  void ClearContents() override;

  // IWidget
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Invalidate() override;
  void Restart() override;
  void Resume() override;
  void Pause() override;
  WidgetCollectionPtr GetChildren() override { return children_; }
  // Sorts, runs the children's pass (forced where the group moved, appeared or hid), then
  // its own.
  void UpdateFrame(bool force_old, bool force_new) override;
  void ClearAdvancedBelow() override { children_->ClearAdvanced(); }

  // IWidgetOwner
  IEngine* GetEngine() override;
  WindowPtr GetWindow() override;
  EventHandlerPtr GetEventHandler() override;
  TPoint ScreenToLocal(const TPoint& point) override;
  WidgetPtr CreateWidgetFromFactory(std::string_view name, const ParamCollectionPtr& params) override;
  WidgetPtr FindWidget(std::string_view path) override { return TAbstractWidget::FindWidget(path); }
  std::string GetFullName() override { return TAbstractWidget::GetFullName(); }
  void InvalidateRect(const TRect& rect) override;

  const std::shared_ptr<TWidgetCollection>& Children() const { return children_; }
  const WidgetFactoryCollectionPtr& GetFactories() const { return factories_; }

 protected:
  WidgetPtr GetChild(const Variant& key) override { return children_->GetWidget(key); }
  WidgetPtr FindChild(std::string_view name) override { return children_->GetWidgetByName(name); }
  void AdvanceTime(int elapsed_ms) override;
  // The children's clock pass, then the removal of the dead ones.
  virtual void AdvanceChildren(int elapsed_ms);
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  WidgetOwnerPtr SelfAsOwner();

 private:
  // Where the group and its children painted in the last dirty pass, in screen coordinates:
  // the parent's drawing skips the group when that misses what the surface will change.
  void UpdateChildrenPaintRect();

  std::shared_ptr<TWidgetCollection> children_;
  WidgetFactoryCollectionPtr factories_;
  std::optional<TRect> painted_;  // nothing: some child may paint anywhere
  bool painted_valid_ = false;
};

// "group_widget", storage keys after the group's:
//   "caching"          yes/no  no  draw from a picture of the group taken at Invalidate;
//                                  children's changes show after the next Invalidate
//   "returnselfbypos"  yes/no  no  a point on a child that takes no mouse picks the group
// Properties "caching" (read, write) and "cachesurface" (read). Its left, top, width and
// height are those of its bounds: the union of its visible children's. Drawing skips
// children whose painted rectangle misses the area the surface will change; every widget
// paints inside its bounds.
class TVisualGroupWidget : public TGroupWidget {
 public:
  void Draw(const SurfacePtr& surface, int x, int y) override;
  TRect GetBoundsRect() override;
  bool HitTest(const TPoint& point, bool ignore_visibility) override;
  WidgetPtr WidgetAtPos(const TPoint& point) override;
  void Invalidate() override;
  double GetLeft() override { return GetBoundsRect().Left; }
  double GetTop() override { return GetBoundsRect().Top; }
  int GetWidth() override;
  int GetHeight() override;

  // Stores the flag and invalidates (taking or dropping the picture).
  void SetCaching(bool value);
  bool GetCaching() const { return caching_; }
  bool GetReturnSelfByPos() const { return return_self_by_pos_; }
  void SetReturnSelfByPos(bool value) { return_self_by_pos_ = value; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  bool caching_ = false;
  SurfacePtr cache_;
  bool return_self_by_pos_ = false;
};

}  // namespace qm
