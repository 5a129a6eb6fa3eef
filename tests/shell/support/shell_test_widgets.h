#pragma once

// Widgets and a resource kind made for the shell's tests and benchmarks: a group whose
// showing and hiding can take time, a control that takes keys and clicks, a widget that
// reports an event at a set time, and a resource that reports its loads. Small and
// predictable; they stand in for the toolkit's own groups and controls.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/collection.h"
#include "engine/resource/resource.h"
#include "widgets/core/visual_widget.h"
#include "widgets/event_handler.h"
#include "widgets/widget_collection.h"
#include "widgets/widget_owner.h"
#include "widgets/window.h"

namespace qm::testing {

// What the test classes saw, in order.
struct TShellLog {
  std::vector<std::string> events;
  // Runs at every load of a "TestResource", with its name.
  std::function<void(const std::string&)> on_load;

  static TShellLog& Current();
  static void Reset();
  static void Add(std::string event) { Current().events.push_back(std::move(event)); }
};

// A plain child list: insertion order, names with letter case ignored.
class TTestWidgetList : public TCollection, public virtual IWidgetCollection {
 public:
  WidgetPtr GetWidget(const Variant& key) const override { return Items().GetItemAs<IWidget>(key); }
  WidgetPtr GetWidgetByIndex(int index) const override { return GetWidget(Variant(index)); }
  WidgetPtr GetWidgetByName(std::string_view name) const override { return GetWidget(Variant(name)); }
  void AddWidget(const WidgetPtr& widget) override;
  void AddWidgetNamed(const WidgetPtr& widget, std::string_view name) override;
  bool IsSorted() const override { return false; }
  void SetSorted(bool) override {}
  void SortByZ() override {}
  void AdvanceAll(int elapsed_ms) override;
  void RemoveDead() override;
  void SetPropertyAll(std::string_view name, const Variant& value) override;
  void UpdateAll(bool force_old, bool force_new) override;
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void DetachAll() override;
  bool IsChanged() const override { return changed_; }

 private:
  WidgetOwnerPtr owner_;
  bool changed_ = false;
};

// "test_group": a rectangle of "color" (none when 0) under its children, which are the child
// elements with a "type". With "fade_ms" above 0 showing and hiding take that long on the
// group's clock, "applyingeffect" reads true meanwhile, and a hiding group stays visible
// until it is done. Counts its draws.
class TTestGroup : public TSingleWidget, public virtual IWidgetOwner {
 public:
  void Initialize() override;
  void ClearContents() override;
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void SetVisible(bool value) override;
  WidgetCollectionPtr GetChildren() override { return children_; }
  void Draw(const SurfacePtr& surface, int x, int y) override;
  WidgetPtr WidgetAtPos(const TPoint& point) override;
  void UpdateFrame(bool force_old, bool force_new) override;
  void Invalidate() override;

  // IWidgetOwner
  IEngine* GetEngine() override;
  WindowPtr GetWindow() override;
  EventHandlerPtr GetEventHandler() override;
  TPoint ScreenToLocal(const TPoint& point) override;
  WidgetPtr CreateWidgetFromFactory(std::string_view, const ParamCollectionPtr&) override { return nullptr; }
  WidgetPtr FindWidget(std::string_view path) override { return TSingleWidget::FindWidget(path); }
  std::string GetFullName() override { return TSingleWidget::GetFullName(); }
  void InvalidateRect(const TRect& rect) override;

  int draws = 0;

 protected:
  WidgetPtr FindChild(std::string_view name) override { return children_->GetWidgetByName(name); }
  void AdvanceTime(int elapsed_ms) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TTestWidgetList> children_;
  std::uint32_t color_ = 0;
  SurfacePtr mask_;
  int fade_ms_ = 0;
  int effect_left_ = 0;
  bool hiding_ = false;
};

// "test_control": a box of "color" that is a tab stop ("tabstop") and takes the mouse
// ("mousestop", a base key). "handles_keys" / "handles_clicks" (yes/no) say what it answers
// true; a handled click reports event "click_code" (when not 0) to the screen. Logs
// "focus:<name>", "blur:<name>", "key:<name>" and "click:<name>".
class TTestControl : public TSingleWidget {
 public:
  bool IsTabStop() override { return tab_stop_; }
  void SetTabStop(bool value) override { tab_stop_ = value; }
  void Draw(const SurfacePtr& surface, int x, int y) override;
  void FocusReceived() override { TShellLog::Add("focus:" + GetName()); }
  void FocusLost() override { TShellLog::Add("blur:" + GetName()); }
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;

 private:
  bool tab_stop_ = false;
  bool handles_keys_ = false;
  bool handles_clicks_ = false;
  int click_code_ = 0;
  std::uint32_t color_ = 0xFFFFFFFF;
  SurfacePtr mask_;
};

// "test_signal": reports event "code" to its screen once its clock reaches "at" ms.
class TTestSignal : public TSingleWidget {
 protected:
  void AdvanceTime(int elapsed_ms) override;
  void LoadData(const HierStoragePtr& storage) override;

 private:
  int at_ = 0;
  int code_ = 0;
  bool sent_ = false;
};

// "TestResource": logs "load:<name>" and "unload:<name>" and runs the log's on_load.
class TTestResource : public TResource {
 public:
  void Load() override;
  void Unload() override;
};

// Registers them (and the engine's and widget toolkit's classes) once.
void RegisterShellTestWidgets();

}  // namespace qm::testing
