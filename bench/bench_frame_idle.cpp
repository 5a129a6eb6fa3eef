// The frame loop's own cost: the engine on the headless platform with the system clock, so
// every frame sleeps out its 10 ms period. The CPU time per frame (process time) is what the
// loop spends beyond sleeping: converting and presenting the screen, and the game's update.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config_keys.h"
#include "engine/objects/named_object.h"
#include "engine/runtime/engine.h"
#include "engine/storage/cipher.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "tests/engine/runtime/quiet_game.h"

namespace {

// A game that marks one 16 x 16 rectangle dirty every frame when asked to, and paints it.
class TBenchGame : public qm::TNamedObject, public qm::testing::TQuietGame {
 public:
  static inline bool dirty_rectangle = false;

  void Update(int) override {
    if (dirty_rectangle && engine_ != nullptr) engine_->InvalidateRect({100, 100, 116, 116});
  }
  void Draw(const qm::SurfacePtr& surface) override {
    for (int y = 100; y < 116; ++y) {
      std::uint32_t* row = surface->GetScanLine(y);
      for (int x = 100; x < 116; ++x) row[x] ^= 0x00FFFFFF;
    }
  }
};

std::shared_ptr<qm::TEngine> StartEngine() {
  static bool registered = false;
  if (!registered) {
    qm::RegisterEngineClasses();
    qm::RegisterObjectClass<TBenchGame>("BenchGame");
    registered = true;
  }
  const std::filesystem::path folder = std::filesystem::path(qm::platform::ExecutableFolder()) / "bench_games";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "idle.ini") << qm::EncryptToHexText(R"(<game type="BenchGame"/>)", qm::config::kEngineDataKey);
  qm::platform::THeadless headless;
  headless.clock = nullptr;
  qm::platform::TPlatform platform = headless.Platform();
  platform.clock = std::make_shared<qm::platform::TSystemClock>();
  headless.display->SetCaptureFrames(false);
  auto engine = qm::CreateObject<qm::TEngine>();
  engine->SetPlatform(platform);
  if (!engine->Init("bench_games/idle.ini")) return nullptr;
  engine->SetActive(true);
  engine->ApplyOptions();
  return engine;
}

void RunFrames(benchmark::State& state, bool dirty) {
  TBenchGame::dirty_rectangle = dirty;
  const auto engine = StartEngine();
  if (!engine) {
    state.SkipWithError("the engine did not start");
    return;
  }
  for (auto _ : state) engine->FrameStep();
  engine->Done();
}

void BM_IdleFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameWithOneSmallDirtyRectangle(benchmark::State& state) { RunFrames(state, true); }

// Real time per frame is the 10 ms period; CPU time per frame is the loop's own work.
BENCHMARK(BM_IdleFrame)->Iterations(1000)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithOneSmallDirtyRectangle)
    ->Iterations(1000)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
