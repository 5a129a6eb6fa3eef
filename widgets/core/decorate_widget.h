#pragma once

// Widgets around one inner widget: TDecorateWidget (the owner of its inner widget),
// TBehaviourWidget (the inner widget drawn at the decorator's anchor, the base of the
// appearance effects) and TReplicatorWidget ("replicator_widget": a grid of copies).

#include "widgets/core/visual_widget.h"
#include "widgets/widget_owner.h"

namespace qm {

// Storage keys, after the visual widget's:
//   child "widgets"  its first "widget" element is the inner widget, created by its "type"
// Property "widget": the inner widget; writing one detaches the old and attaches the new.
// Every child name finds the inner widget.
class TDecorateWidget : public TVisualWidget, public virtual IWidgetOwner {
 public:
  void ClearContents() override;

  // IWidget
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Invalidate() override;
  void Restart() override;
  void Resume() override;
  void Pause() override;
  // The decorator's own bounds decide; a hit asks the inner widget, whose answer wins.
  WidgetPtr WidgetAtPos(const TPoint& point) override;
  // The inner widget gets no dirty pass here, but its clock and those below it are let
  // run again in the next frame, as a dirty pass would.
  void UpdateFrame(bool force_old, bool force_new) override;
  void ClearAdvancedBelow() override;

  // IWidgetOwner
  IEngine* GetEngine() override;
  WindowPtr GetWindow() override;
  EventHandlerPtr GetEventHandler() override;
  TPoint ScreenToLocal(const TPoint& point) override;
  WidgetPtr CreateWidgetFromFactory(std::string_view name, const ParamCollectionPtr& params) override;
  WidgetPtr FindWidget(std::string_view path) override { return TAbstractWidget::FindWidget(path); }
  std::string GetFullName() override { return TAbstractWidget::GetFullName(); }
  void InvalidateRect(const TRect& rect) override;

  const WidgetPtr& GetInner() const { return inner_; }
  // Detaches the old inner widget and attaches the new one (nil: none).
  void SetInner(const WidgetPtr& inner);

 protected:
  WidgetPtr GetChild(const Variant&) override { return inner_; }
  WidgetPtr FindChild(std::string_view) override { return inner_; }
  // Ticks the inner widget too, unless it is paused.
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  WidgetOwnerPtr SelfAsOwner();
  void StoreInner(WidgetPtr inner);

  WidgetPtr inner_;
  TAbstractWidget* inner_base_ = nullptr;  // the inner widget's base, nil for other widgets
};

// The inner widget at the decorator's anchor; its size is the inner widget's, and its dirty
// pass runs the inner widget's first, repainting the decorator when that repainted.
class TBehaviourWidget : public TDecorateWidget {
 public:
  void Draw(const SurfacePtr& surface, int x, int y) override;
  int GetWidth() override;
  int GetHeight() override;
  double GetLeft() override;
  double GetTop() override;
  void UpdateFrame(bool force_old, bool force_new) override;
};

// "replicator_widget", storage keys after the decorator's:
//   "cols"  integer  1  copies side by side, each the inner widget's width apart (saved always)
//   "rows"  integer  1  copies one below another, each the inner widget's height apart
// The copies ignore the inner widget's anchor. The inner widget gets no dirty pass, and
// writing "cols" or "rows" repaints nothing by itself: the replicator repaints when it is
// moved, changed, shown or forced. With an inner widget of no width (height) every column
// (row) falls on one place and is drawn once.
class TReplicatorWidget : public TDecorateWidget {
 public:
  void Initialize() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;
  int GetWidth() override;
  int GetHeight() override;
  int GetCols() const { return cols_; }
  int GetRows() const { return rows_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::int32_t cols_ = 1;
  std::int32_t rows_ = 1;
};

}  // namespace qm
