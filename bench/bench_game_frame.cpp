// The game object's own cost per frame. A main screen with a dialog over it and a cursor
// that moves every frame: the game's Update, UpdateFrame and Draw against the same widget
// trees driven and drawn directly; and an idle game in the engine's frame loop (compare
// with bench_frame_idle's BM_IdleFrame, whose game does nothing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_widget_owner.h"
#include "config_keys.h"
#include "engine/objects/named_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/runtime/engine.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "shell/game/game.h"
#include "shell/screens/game_screen.h"
#include "shell/shell_classes.h"
#include "tests/shell/support/shell_test_widgets.h"
#include "widgets/core/widget_values.h"

namespace {

using qm::testing::TTestGroup;

// A screen rooted in the stand-in group, as the toolkit's effect widget is not needed here.
class TBenchScreen : public qm::TGameScreen {
 protected:
  qm::WidgetPtr CreateWindowWidget() override { return qm::CreateObject<TTestGroup>(); }
};

std::string Boxes(int columns, int rows, int size) {
  std::string xml;
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      xml += R"(<c type="test_control" name="b)" + std::to_string(row * columns + col) + R"(" visible="yes" anchor_left=")" +
             std::to_string(8 + col * (size + 8)) + R"(" anchor_top=")" + std::to_string(8 + row * (size + 8)) +
             R"(" width=")" + std::to_string(size) + R"(" height=")" + std::to_string(size) + R"(" color="$FF4080C0"/>)";
    }
  }
  return xml;
}

const std::string& MainWindow() {
  static const std::string xml =
      R"(<window width="640" height="480" color="$FF203040">)" + Boxes(10, 7, 48) + "</window>";
  return xml;
}
const std::string& DialogWindow() {
  static const std::string xml =
      R"(<window left="170" top="140" width="300" height="200" color="$FF30A040">)" + Boxes(4, 3, 40) + "</window>";
  return xml;
}
constexpr char kCursorWidget[] = R"(<widget type="test_group" name="cursor" width="16" height="16" color="$FFFFE000"/>)";

void Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  qm::testing::RegisterShellTestWidgets();
  qm::RegisterShellClasses();
  qm::RegisterObjectClass<TBenchScreen>("BenchScreen");
}

// The engine on the headless platform; the system clock makes every frame sleep its period.
std::shared_ptr<qm::TEngine> StartEngine(bool system_clock) {
  Register();
  const std::string game_file =
      R"(<game name="bench" type="Game" maings="main"><cursors><cursor name="arrow">)" + std::string(kCursorWidget) +
      "</cursor></cursors><gamescreens>" R"(<gamescreen name="main" type="BenchScreen">)" + MainWindow() +
      R"(</gamescreen><gamescreen name="dialog" type="BenchScreen">)" + DialogWindow() +
      "</gamescreen></gamescreens></game>";
  const std::filesystem::path folder = std::filesystem::path(qm::platform::ExecutableFolder()) / "bench_games";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "game_frame.ini") << qm::EncryptToHexText(game_file, qm::config::kEngineDataKey);
  qm::platform::THeadless headless;
  qm::platform::TPlatform platform = headless.Platform();
  if (system_clock) platform.clock = std::make_shared<qm::platform::TSystemClock>();
  headless.display->SetCaptureFrames(false);
  auto engine = qm::CreateObject<qm::TEngine>();
  engine->SetPlatform(platform);
  if (!engine->Init("bench_games/game_frame.ini")) return nullptr;
  engine->SetActive(true);
  engine->ApplyOptions();
  engine->FrameStep();  // the main screen comes
  auto game = std::dynamic_pointer_cast<qm::TGame>(engine->GetGame());
  if (!game || !game->ShowGameScreen("dialog", nullptr)) return nullptr;
  engine->FrameStep();
  return engine;
}

void BM_GameFrame(benchmark::State& state) {
  const auto engine = StartEngine(false);
  if (!engine) {
    state.SkipWithError("the game did not start");
    return;
  }
  const auto game = std::dynamic_pointer_cast<qm::TGame>(engine->GetGame());
  int step = 0;
  for (auto _ : state) {
    engine->SetCursorPos({200 + (step++ & 15), 220});
    game->Update(10);
    game->UpdateFrame();
    game->Draw(engine->GetScreen());
    engine->ValidateScreen();
  }
  engine->Done();
}

// Owns roots as a screen would, with nothing else: the engine's dirty region and nothing more.
class TBareOwner : public bench_support::TBareOwner {
 public:
  std::string GetFullName() override { return {}; }
  void InvalidateRect(const qm::TRect& rect) override { GetEngine()->InvalidateRect(rect); }
};

qm::WidgetPtr LoadRoot(const std::string& xml, double left, double top) {
  const auto widget = std::dynamic_pointer_cast<qm::IWidget>(qm::CreateObject<TTestGroup>());
  qm::LoadPersistent(widget, qm::LoadStorageFromText(xml));
  widget->SetAnchorLeft(left);
  widget->SetAnchorTop(top);
  widget->SetVisible(true);
  return widget;
}

void DrawAtAnchors(const qm::WidgetPtr& widget, const qm::SurfacePtr& surface) {
  widget->Draw(surface, qm::RoundToInt(widget->GetAnchorLeft()), qm::RoundToInt(widget->GetAnchorTop()));
}

void BM_SameTreesDrawnDirectly(benchmark::State& state) {
  const auto engine = StartEngine(false);
  if (!engine) {
    state.SkipWithError("the engine did not start");
    return;
  }
  auto owner = qm::CreateObject<TBareOwner>();
  owner->SetEngine(engine.get());
  const qm::WidgetPtr main = LoadRoot(MainWindow(), 0, 0);
  const qm::WidgetPtr dialog = LoadRoot(DialogWindow(), 170, 140);
  const qm::WidgetPtr cursor = LoadRoot(kCursorWidget, 0, 0);
  for (const qm::WidgetPtr& root : {main, dialog, cursor}) root->SetOwner(owner);
  int step = 0;
  for (auto _ : state) {
    cursor->SetAnchorLeft(200 + (step++ & 15));
    cursor->SetAnchorTop(220);
    // As on the stack: the covered main screen neither ticks nor refreshes, the dialog does.
    dialog->AdvanceTimeScaled(10);
    cursor->AdvanceTimeScaled(10);
    dialog->UpdateFrame(false, false);
    cursor->UpdateFrame(false, false);
    const qm::SurfacePtr& screen = engine->GetScreen();
    DrawAtAnchors(main, screen);
    DrawAtAnchors(dialog, screen);
    DrawAtAnchors(cursor, screen);
    engine->ValidateScreen();
  }
  for (const qm::WidgetPtr& root : {main, dialog, cursor}) root->Detach();
  engine->Done();
}

// Real time per frame is the 10 ms period; CPU time per frame is the loop's own work.
void BM_IdleGameFrame(benchmark::State& state) {
  const auto engine = StartEngine(true);
  if (!engine) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (auto _ : state) engine->FrameStep();
  engine->Done();
}

BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameTreesDrawnDirectly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleGameFrame)->Iterations(1000)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
