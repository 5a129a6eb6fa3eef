#pragma once

// The harness every widget test uses: a headless engine, a test screen that owns one widget
// tree (owner, window and event handler of its root, with focus, capture and mouse routing),
// trees from XML text, frames, and checks of the screen surface against golden pictures and
// against a fresh full redraw.
//
// Golden pictures live in tests/fixtures/widgets/<name>.png. A mismatch writes
// <name>.actual.png and <name>.difference.png under the build's tests/widgets/pictures/.
// QM_REGENERATE_WIDGET_GOLDENS=1 in the environment writes the goldens instead of checking.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/named_object.h"
#include "engine/runtime/engine.h"
#include "engine/surface/region.h"
#include "platform/headless.h"
#include "tests/widgets/test_widgets.h"
#include "widgets/controls/window_input.h"
#include "widgets/event_handler.h"
#include "widgets/game_screen_interfaces.h"
#include "widgets/widget.h"
#include "widgets/widget_collection.h"
#include "widgets/widget_owner.h"
#include "widgets/window.h"

namespace qm::testing {

inline constexpr std::uint32_t kScreenBackground = 0xFF203040;

struct TRecordedEvent {
  std::string sender;  // the sender's name
  int code = 0;
  friend bool operator==(const TRecordedEvent&, const TRecordedEvent&) = default;
};

// The game's screen services, recording what widgets ask of them: "ShowGameScreen(name)"
// followed by " NAME=value" for each parameter in order, "CloseGameScreen(screen)" with
// the closed screen's name; options and parameters are kept.
// The shell's data services are not there.
class TFakeGameScreenOwner : public virtual IGameScreenOwner,
                             public std::enable_shared_from_this<TFakeGameScreenOwner> {
 public:
  void SetOption(const std::string& name, const std::string& value) override;
  void SetParam(const std::string& name, const Variant& value) override;
  Variant GetParam(const std::string& name) override;
  IEngine* GetEngine() override { return engine; }
  GameScreenOwnerPtr GetGameScreenOwner() override { return shared_from_this(); }
  bool ShowGameScreen(const std::string& name, const ParamCollectionPtr& params) override;
  bool CloseGameScreen(const GameScreenSlavePtr& screen, const ParamCollectionPtr& result) override;
  GSCollectionPtr GetGameScreens() override { return nullptr; }
  std::shared_ptr<IHighScores> GetHighScores() override { return nullptr; }
  std::shared_ptr<IUserProfileCollection> GetUserProfiles() override { return nullptr; }
  std::shared_ptr<ILevelRecords> GetLevelRecords() override { return nullptr; }
  std::shared_ptr<ICursorCollection> GetCursors() override { return nullptr; }
  void FinishSplash() override { calls.push_back("FinishSplash"); }

  IEngine* engine = nullptr;
  std::vector<std::string> calls;
  std::shared_ptr<TParamCollection> params = CreateObject<TParamCollection>();
};

// Owns the root widget as a game screen does: identity screen-to-local, the engine's dirty
// region, focus and capture, mouse routed to the capturing widget or the mouse-stop widget
// under the point, keys to the focused widget with Tab moving on.
class TTestScreen : public TNamedObject,
                    public virtual IGameScreenSlave,
                    public virtual IWidgetOwner,
                    public virtual IWindow,
                    public virtual IEventHandler {
 public:
  void SetEngine(IEngine* engine) {
    engine_ = engine;
    screen_owner_->engine = engine;
  }
  // Attaches Root (detaching the previous one) and invalidates the whole screen.
  void SetRoot(const WidgetPtr& root);
  const WidgetPtr& Root() const { return root_; }
  void SetScreenSize(int width, int height) { width_ = width; height_ = height; }

  // What the screen was told since the last frame.
  const TRegion& Dirty() const { return dirty_; }
  void ClearDirty() { dirty_.Clear(); }
  std::vector<TRecordedEvent> events;

  bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;

  // IGameScreenSlave: the fixture's frames drive the tree, so the screen-stack operations
  // do nothing here.
  void SetOwner(const GameScreenOwnerPtr&) override {}
  void ReleaseOwner() override {}
  void Show(const ParamCollectionPtr&) override {}
  void Close() override {}
  void Activate() override {}
  void Deactivate() override {}
  void Update(int) override {}
  void Draw(const SurfacePtr&) override {}
  TRect GetRect() override { return {0, 0, width_, height_}; }
  void FocusChanged(bool) override {}
  void OnChildScreenClosed(const std::string&, const ParamCollectionPtr&) override {}
  WidgetPtr GetWindowWidget() override { return root_; }
  void UpdateFrame() override {}
  bool IsOpen() override { return root_ && root_->IsVisible(); }

  // IWidgetOwner
  IEngine* GetEngine() override { return engine_; }
  WindowPtr GetWindow() override;
  EventHandlerPtr GetEventHandler() override;
  TPoint ScreenToLocal(const TPoint& point) override { return point; }
  WidgetPtr CreateWidgetFromFactory(std::string_view, const ParamCollectionPtr&) override { return nullptr; }
  WidgetPtr FindWidget(std::string_view path) override;
  std::string GetFullName() override { return GetName(); }
  void InvalidateRect(const TRect& rect) override;

  // IWindow
  void SetCapture(const WidgetPtr& widget) override { input_.SetCapture(widget); }
  void ReleaseCapture() override { input_.ReleaseCapture(); }
  WidgetPtr GetCapture() override { return input_.GetCapture(); }
  void SetFocus(const WidgetPtr& widget) override { input_.SetFocus(widget); }
  void KillFocus() override { input_.KillFocus(); }
  WidgetPtr GetFocus() override { return input_.GetFocus(); }
  WidgetCollectionPtr GetWidgets() override { return root_ ? root_->GetChildren() : nullptr; }
  void ResetInput() override;
  WidgetPtr WidgetAtPos(const TPoint& point) override { return root_ ? root_->WidgetAtPos(point) : nullptr; }
  platform::SoundHandle PlaySound(std::string_view) override { return 0; }
  void StopSound(std::string_view) override {}

  // IEventHandler
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  GameScreenOwnerPtr GetGameScreenOwner() override { return screen_owner_; }
  const std::shared_ptr<TFakeGameScreenOwner>& ScreenOwner() const { return screen_owner_; }

 private:
  IEngine* engine_ = nullptr;
  std::shared_ptr<TFakeGameScreenOwner> screen_owner_ = std::make_shared<TFakeGameScreenOwner>();
  WidgetPtr root_;
  TWindowInput input_;
  TRegion dirty_;
  int width_ = 0;
  int height_ = 0;
};

// A headless engine of the given screen size with a test screen; RegisterTestWidgets runs
// first, so every widget class and the test classes can be created from XML.
class WidgetScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh screen size (the default is 64 x 48); the screen surface is cleared.
  void SetScreenSize(int width, int height);
  // A widget from its element's XML text (its "type" chooses the class); nil when the text
  // does not make one.
  static WidgetPtr CreateFromXml(std::string_view xml);
  // CreateFromXml, set as the screen's root; fails the test when nothing was made.
  WidgetPtr Load(std::string_view xml);
  // The root's widget at Path.
  WidgetPtr Find(std::string_view path);
  template <class T>
  std::shared_ptr<T> FindAs(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Find(path));
  }

  // One frame: the clock pass, the dirty pass, then the root drawn into the screen surface
  // inside the dirty region (over the background colour); the region is then emptied.
  void Frame(int elapsed_ms = 10);
  void Frames(int count, int elapsed_ms = 10);
  // The rectangles the last frame repainted.
  const std::vector<TRect>& Repainted() const { return repainted_; }

  // The screen surface equals a fresh full draw of the tree.
  void ExpectFullRedrawEqual();
  // The screen surface equals the golden picture Name exactly.
  void ExpectPicture(const std::string& name);

  bool Mouse(std::uint32_t message, int x, int y, std::uintptr_t keys = 0);
  bool Key(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam = 0);

  const SurfacePtr& ScreenSurface() const { return engine_->GetScreen(); }
  std::uint32_t Pixel(int x, int y) const { return ScreenSurface()->GetPixel(x, y); }

  platform::THeadless headless_;
  std::shared_ptr<TEngine> engine_;
  std::shared_ptr<TTestScreen> screen_;
  std::vector<TRect> repainted_;
};

// The picture drawn by Draw into a fresh surface over the background colour.
SurfacePtr RenderFull(const WidgetPtr& root, int width, int height);

}  // namespace qm::testing
