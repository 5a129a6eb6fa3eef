#pragma once

// The harness of the game-object and screen tests: the real engine on the headless platform
// running a "Game" from a small game file, with test widgets (a group whose showing and
// hiding can take time, a control that takes keys and clicks, a widget that reports an event
// at a set time), screens of every shell class rooted in such a group and recording what
// they receive, and a resource kind that reports its loads.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/collection.h"
#include "engine/resource/resource.h"
#include "shell/game/game.h"
#include "tests/engine/runtime/engine_fixture.h"
#include "tests/support/scratch_folder.h"
#include "widgets/core/visual_widget.h"
#include "widgets/widget_collection.h"
#include "widgets/widget_owner.h"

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

// What a test screen received.
struct TScreenRecord {
  std::vector<int> updates;
  int shown = 0;
  // (closed screen, its result's "value" or "-" for no result)
  std::vector<std::pair<std::string, std::string>> closed_children;
  std::vector<bool> focus_changes;
};

class ITestScreen : public virtual IInterface {
 public:
  virtual TScreenRecord& Record() = 0;
};

// Every shell screen class, rooted in a test group and recording.
template <class Base>
class TRecordingScreen : public Base, public virtual ITestScreen {
 public:
  TScreenRecord& Record() override { return record_; }
  void Update(int elapsed_ms) override {
    if (this->IsActive()) record_.updates.push_back(elapsed_ms);
    Base::Update(elapsed_ms);
  }
  void FocusChanged(bool focused) override {
    record_.focus_changes.push_back(focused);
    Base::FocusChanged(focused);
  }
  void OnChildScreenClosed(const std::string& name, const ParamCollectionPtr& result) override {
    record_.closed_children.emplace_back(
        name, result ? result->GetParamValue("value", Variant("")).AsString() : std::string("-"));
    Base::OnChildScreenClosed(name, result);
  }

 protected:
  WidgetPtr CreateWindowWidget() override { return CreateObject<TTestGroup>(); }
  void OnShown(const ParamCollectionPtr& params) override {
    ++record_.shown;
    TShellLog::Add("shown:" + this->GetName());
    Base::OnShown(params);
  }

 private:
  TScreenRecord record_;
};

// Registers the shell and widget classes and the test classes above once.
void RegisterShellTestClasses();

// The game file's skeleton: a game named "test" with the given attributes and children.
std::string GameXml(const std::string& attributes, const std::string& children);

// The engine harness with a "Game", a fresh data folder and fresh global options.
class GameFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Init (the game's Start runs in it), then what Run does before its loop.
  bool Start(const std::string& game_xml);
  std::shared_ptr<TGame> Game() const { return std::dynamic_pointer_cast<TGame>(engine_->GetGame()); }
  GameScreenSlavePtr Screen(const std::string& name) const;
  TScreenRecord& Record(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> Widget(const std::string& screen, const std::string& path) const {
    return std::dynamic_pointer_cast<T>(Screen(screen)->GetWindow()->FindWidget(path));
  }
  // The stacked screens' names, bottom first, joined by ",".
  std::string Stack() const;
  // A resource-definition file of "TestResource" entries, written beside the game file; on
  // demand, they wait for a first Load.
  std::string WriteResources(const std::string& file, const std::vector<std::string>& names,
                             bool on_demand = false);
  // The events logged since the last call.
  std::vector<std::string> TakeEvents();
  // Count frames, each followed by a snapshot of the stack.
  void Frames(int count);
  // A left click at (X, Y) as the window delivers it.
  void Click(int x, int y);

  std::vector<std::string> snapshots;

  ScratchFolder data_base_;
  std::unique_ptr<EnvironmentGuard> xdg_;
};

// The surface equals the golden picture tests/shell/golden/<name>.png exactly; on a mismatch
// the actual and a difference picture go to the build's tests/shell/pictures/.
// QM_REGENERATE_SHELL_GOLDENS=1 writes the golden instead.
void ExpectGoldenPicture(ISurface& surface, const std::string& name);

}  // namespace qm::testing
