#pragma once

// The harness of the game-object and screen tests: the real engine on the headless platform
// running a "Game" from a small game file, with screens of every shell class rooted in a
// test group (shell_test_widgets.h) and recording what they receive.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/game/game.h"
#include "tests/engine/runtime/engine_fixture.h"
#include "tests/shell/support/shell_test_widgets.h"
#include "tests/support/scratch_folder.h"

namespace qm::testing {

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
