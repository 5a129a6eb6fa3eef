// The level screen of the shipped game at its largest board (10 x 15), headless, once the
// level plays: a full redraw of the whole screen into a 1024 x 768 surface, against one copy
// of such a screen with memcpy (the goal is at most 10 times that), and a pointer move from a
// cell to one in another row and column, which moves the highlighted cross, as one frame of
// the engine (dirty areas only), against that full redraw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/objects/param_collection.h"
#include "engine/surface/surface.h"
#include "platform/messages.h"
#include "tests/support/shipped_game.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// Cell centres of the 10 x 15 board: 30-pixel cells 2 apart, 4 more after every fifth,
// the first at (166, 317).
int CellX(int col) { return 166 + col * 32 + (col / 5) * 4 + 15; }
int CellY(int row) { return 317 + row * 32 + (row / 5) * 4 + 15; }

// The shipped game with a player, on the level screen of the widest picture, playing.
std::unique_ptr<qm::testing::ShippedGame> PlayingWidestLevel() {
  auto shipped = std::make_unique<qm::testing::ShippedGame>();
  if (!shipped->Start(QM_SHIPPED_FOLDER)) return nullptr;
  const auto profiles = shipped->Game()->GetUserProfiles();
  profiles->AddProfile("Bench");
  profiles->SetCurrentProfile("Bench");
  if (!shipped->ReachMainScreen()) return nullptr;
  auto params = qm::CreateObject<qm::TParamCollection>();
  params->SetParam("level_ref", qm::Variant("japan_5"));
  params->SetParam("active_map_part", qm::Variant("japan"));
  if (!shipped->Game()->ShowGameScreen("GS_GameNonogram", params)) return nullptr;
  // The opening: the title, the cells, the clues.
  for (int i = 0; i < 400; ++i) shipped->Frame();
  return shipped;
}

void BM_MemcpyOfTheScreen(benchmark::State& state) {
  std::vector<std::uint32_t> from(kWidth * kHeight, 0xFF336699u);
  std::vector<std::uint32_t> to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_MemcpyOfTheScreen)->Unit(benchmark::kMicrosecond);

void BM_LevelScreenFullRedraw(benchmark::State& state) {
  const auto shipped = PlayingWidestLevel();
  if (!shipped) {
    state.SkipWithError("the level screen never played");
    return;
  }
  const qm::SurfacePtr surface = qm::CreateObject<qm::TSurface>();
  surface->SetSize(kWidth, kHeight);
  for (auto _ : state) {
    shipped->Game()->Draw(surface);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LevelScreenFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_PointerMoveChangesTheHighlightedCross(benchmark::State& state) {
  const auto shipped = PlayingWidestLevel();
  if (!shipped) {
    state.SkipWithError("the level screen never played");
    return;
  }
  const int xs[2] = {CellX(3), CellX(9)};
  const int ys[2] = {CellY(2), CellY(6)};
  int turn = 0;
  for (auto _ : state) {
    const int x = xs[turn];
    const int y = ys[turn];
    turn ^= 1;
    shipped->Engine().SetCursorPos({x, y});
    // The step that takes the message only dispatches it; the next one updates and draws.
    shipped->Message(qm::platform::WM_MOUSEMOVE, 0, qm::platform::PackPoint(x, y));
    shipped->Frame();
  }
}
BENCHMARK(BM_PointerMoveChangesTheHighlightedCross)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
