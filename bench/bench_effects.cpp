// What an appearance effect costs on a 1024 x 768 screen: the widget-frame benchmark's tree of
// 25 x 25 cell groups over a full-screen background, as the root of a screen that fades in.
// Measured in one run: the snapshot that starts the effect against one full draw of the tree
// into a kept surface (goal: within 1.5 x), and a frame of the running fade (clock pass,
// dirty pass, drawing) against one 1024 x 768 draw of the snapshot at the same opacity
// (goal: within 1.2 x).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/bench_cell_tree.h"
#include "engine/objects/persistent_io.h"
#include "engine/runtime/engine.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/blend_mode.h"
#include "engine/surface/surface.h"
#include "scripting/scripting_classes.h"
#include "widgets/effects/effect_widget.h"
#include "widgets/widget_classes.h"

namespace {

using bench_cells::kScreenHeight;
using bench_cells::kScreenWidth;
using bench_cells::Picture;
using bench_cells::TBenchScreen;

constexpr int kCellsPerSide = 25;
constexpr std::uint8_t kOpacity = 128;

// The screen root: its "show_effect" puts the snapshot into "pic" and never ends by itself.
constexpr char kRootXml[] = R"(<widget type="appearance_effect_widget" name="root" visible="no">
  <widgets><widget type="surface_widget" name="background" visible="yes" z="-1"/></widgets>
  <effects><widgets>
    <widget type="func_appearance_effect" name="show_effect" durationtime="1000000000" surfaceparamname="pic/surface">
      <widgets><widget type="surface_widget" name="pic" visible="yes" transparentlevel="128"/></widgets>
    </widget>
  </widgets></effects>
</widget>)";

struct TBenchTree {
  // The engine for the snapshots.
  std::shared_ptr<qm::TEngine> engine = qm::CreateObject<qm::TEngine>();
  std::shared_ptr<TBenchScreen> screen;
  std::shared_ptr<qm::TAppearanceEffectWdiget> root;
};

TBenchTree BuildTree() {
  bench_cells::RegisterClassesOnce();
  TBenchTree tree;
  tree.screen = bench_cells::CreateScreen();
  tree.screen->SetEngine(tree.engine.get());
  tree.root = std::dynamic_pointer_cast<qm::TAppearanceEffectWdiget>(
      qm::CreateObjectFromStorage(qm::LoadStorageFromText(kRootXml)));
  tree.root->FindWidget("background")->SetProperty("surface", qm::Variant(Picture(kScreenWidth, kScreenHeight, 0x304050)));
  bench_cells::AddCells(tree.root, kCellsPerSide, [](const qm::WidgetPtr&, int, int) {});
  tree.root->SetOwner(tree.screen);
  return tree;
}

// Clock pass, dirty pass, and drawing inside the dirty region.
void RunFrame(TBenchTree& tree) {
  tree.root->AdvanceTimeScaled(10);
  tree.root->UpdateFrame(false, false);
  if (tree.screen->surface->GetDrawBounds()) tree.root->Draw(tree.screen->surface, 0, 0);
  tree.screen->surface->ClearDirtyRects();
}

void BM_FullDrawIntoKeptSurface(benchmark::State& state) {
  TBenchTree tree = BuildTree();
  tree.root->SetVisible(true);
  tree.root->FinishEffect();
  RunFrame(tree);
  qm::SurfacePtr kept = qm::CreateObject<qm::TSurface>();
  kept->SetSize(kScreenWidth, kScreenHeight);
  kept->SetAlphaChannel(true);
  for (auto _ : state) {
    tree.root->Draw(kept, 0, 0);
    benchmark::ClobberMemory();
  }
}

void BM_EffectSnapshot(benchmark::State& state) {
  TBenchTree tree = BuildTree();
  tree.root->SetVisible(true);
  tree.root->FinishEffect();
  RunFrame(tree);
  for (auto _ : state) {
    qm::SurfacePtr snapshot = tree.root->GetImage();
    benchmark::DoNotOptimize(snapshot.get());
  }
}

void BM_DrawSnapshotAtOpacity(benchmark::State& state) {
  TBenchTree tree = BuildTree();
  tree.root->SetVisible(true);
  tree.root->FinishEffect();
  RunFrame(tree);
  const qm::SurfacePtr snapshot = tree.root->GetImage();
  const qm::TRect all{0, 0, kScreenWidth, kScreenHeight};
  for (auto _ : state) {
    tree.screen->surface->Draw(snapshot, all, all, kOpacity, qm::kBlendNormal);
    benchmark::ClobberMemory();
  }
}

// Each frame the fade steps by one level, so the whole screen repaints.
void BM_EffectFrame(benchmark::State& state) {
  TBenchTree tree = BuildTree();
  RunFrame(tree);
  tree.root->SetVisible(true);
  RunFrame(tree);
  if (!tree.root->IsApplying()) state.SkipWithError("the show effect did not start");
  const qm::WidgetPtr effect = tree.root->GetEffects()->FindWidget("show_effect");
  bool step = false;
  for (auto _ : state) {
    step = !step;
    effect->SetProperty("pic/transparentlevel", qm::Variant(step ? kOpacity - 1 : kOpacity));
    RunFrame(tree);
  }
}

BENCHMARK(BM_FullDrawIntoKeptSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectSnapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSnapshotAtOpacity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
