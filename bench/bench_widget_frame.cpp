// What a frame of a widget tree costs: a 1024 x 768 screen of cell groups (three surface
// widgets each, one of them driven by a function) at 25 x 25 cells and at four times as
// many. Measured: an idle frame (clock pass, dirty pass, nothing drawn) and a frame in which
// one cell changes (drawing included), against a walk that calls one virtual no-op per
// widget and against drawing that one cell alone; the drawing part of the change frame is
// measured on its own as well. The "allocations" counter is the number of
// heap allocations per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/bench_cell_tree.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/surface.h"
#include "scripting/scripting_classes.h"
#include "widgets/core/group_widget.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget_classes.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using bench_cells::kScreenHeight;
using bench_cells::kScreenWidth;
using bench_cells::TBenchScreen;

struct TBenchTree {
  std::shared_ptr<TBenchScreen> screen;
  qm::WidgetPtr root;
  qm::WidgetPtr changing;  // the fill-colour widget of the middle cell
  qm::WidgetPtr changing_cell;
  int widgets = 0;
};

TBenchTree BuildTree(int cells_per_side) {
  bench_cells::RegisterClassesOnce();
  TBenchTree tree;
  tree.screen = bench_cells::CreateScreen();
  tree.root = std::dynamic_pointer_cast<qm::IWidget>(qm::CreateObjectFromStorage(
      qm::LoadStorageFromText(R"(<widget type="group_widget" name="root" visible="yes"/>)")));
  bench_cells::AddCells(tree.root, cells_per_side, [&](const qm::WidgetPtr& cell, int row, int col) {
    tree.widgets += 4;
    if (row == cells_per_side / 2 && col == cells_per_side / 2) {
      tree.changing_cell = cell;
      tree.changing = cell->FindWidget("mark");
    }
  });
  tree.widgets += 1;
  tree.root->SetOwner(tree.screen);
  tree.root->Invalidate();
  return tree;
}

void FillDirty(qm::ISurface& surface, const qm::TRect& rect) {
  for (int y = rect.Top; y < rect.Bottom; ++y) {
    std::uint32_t* row = surface.GetScanLine(y);
    for (int x = rect.Left; x < rect.Right; ++x) row[x] = 0xFF203040;
  }
}

// Clock pass, dirty pass, and drawing inside the dirty region when there is one.
void RunFrame(TBenchTree& tree) {
  tree.root->AdvanceTimeScaled(10);
  tree.screen->invalidated = 0;
  tree.root->UpdateFrame(false, false);
  qm::ISurface& surface = *tree.screen->surface;
  if (const auto area = surface.GetDrawBounds()) {
    FillDirty(surface, *area);
    tree.root->Draw(tree.screen->surface, 0, 0);
  }
  surface.ClearDirtyRects();
}

int CellsPerSide(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void Report(benchmark::State& state, const TBenchTree& tree, std::uint64_t allocations) {
  state.counters["widgets"] = tree.widgets;
  state.counters["invalidated"] = tree.screen->invalidated;
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["per_widget"] = benchmark::Counter(static_cast<double>(tree.widgets),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_IdleFrame(benchmark::State& state) {
  TBenchTree tree = BuildTree(CellsPerSide(state));
  for (int i = 0; i < 3; ++i) RunFrame(tree);
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) RunFrame(tree);
  Report(state, tree, g_allocations.load() - before);
}

void BM_CellChangeFrame(benchmark::State& state) {
  TBenchTree tree = BuildTree(CellsPerSide(state));
  for (int i = 0; i < 3; ++i) RunFrame(tree);
  bool flip = false;
  const std::uint64_t before = g_allocations.load();
  for (auto _ : state) {
    flip = !flip;
    tree.changing->SetProperty("drawmode", qm::Variant(flip ? 0 : 1));
    RunFrame(tree);
  }
  Report(state, tree, g_allocations.load() - before);
}

// The drawing part of the frame in which one cell changed: what the change adds to the idle
// frame's passes, to set against drawing that cell alone.
void BM_ChangeDrawing(benchmark::State& state) {
  TBenchTree tree = BuildTree(CellsPerSide(state));
  for (int i = 0; i < 3; ++i) RunFrame(tree);
  qm::ISurface& surface = *tree.screen->surface;
  bool flip = false;
  for (auto _ : state) {
    state.PauseTiming();
    flip = !flip;
    tree.changing->SetProperty("drawmode", qm::Variant(flip ? 0 : 1));
    tree.root->AdvanceTimeScaled(10);
    tree.screen->invalidated = 0;
    tree.root->UpdateFrame(false, false);
    state.ResumeTiming();
    if (const auto area = surface.GetDrawBounds()) {
      FillDirty(surface, *area);
      tree.root->Draw(tree.screen->surface, 0, 0);
    }
    surface.ClearDirtyRects();
  }
  Report(state, tree, 0);
}

// One virtual no-op per widget, over the widgets listed in tree order beforehand: the floor
// any per-frame walk of the tree stands on.
void Flatten(qm::IWidget& widget, std::vector<qm::IWidget*>& out) {
  out.push_back(&widget);
  if (const auto* group = dynamic_cast<qm::TGroupWidget*>(&widget)) {
    for (const auto& entry : group->Children()->Entries()) Flatten(*entry.widget, out);
  }
}

void BM_VirtualWalk(benchmark::State& state) {
  TBenchTree tree = BuildTree(CellsPerSide(state));
  std::vector<qm::IWidget*> widgets;
  Flatten(*tree.root, widgets);
  const qm::ParamCollectionPtr none;
  for (auto _ : state) {
    for (qm::IWidget* widget : widgets) widget->Notify(0, none);
    benchmark::ClobberMemory();
  }
  Report(state, tree, 0);
}

void BM_DrawCellAlone(benchmark::State& state) {
  TBenchTree tree = BuildTree(CellsPerSide(state));
  for (int i = 0; i < 3; ++i) RunFrame(tree);
  const qm::TRect bounds = tree.changing_cell->GetBoundsRect();
  qm::ISurface& surface = *tree.screen->surface;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    tree.changing->SetProperty("drawmode", qm::Variant(flip ? 0 : 1));
    surface.AddDirtyRect(bounds);
    FillDirty(surface, bounds);
    tree.changing_cell->Draw(tree.screen->surface, qm::RoundToInt(tree.changing_cell->GetAnchorLeft()),
                             qm::RoundToInt(tree.changing_cell->GetAnchorTop()));
    surface.ClearDirtyRects();
  }
  Report(state, tree, 0);
}

BENCHMARK(BM_VirtualWalk)->Arg(25)->Arg(50);
BENCHMARK(BM_IdleFrame)->Arg(25)->Arg(50);
BENCHMARK(BM_CellChangeFrame)->Arg(25)->Arg(50);
// Each timed drawing sits between untimed passes that cost far more: a fixed count keeps the
// run short.
BENCHMARK(BM_ChangeDrawing)->Arg(25)->Arg(50)->Iterations(400);
BENCHMARK(BM_DrawCellAlone)->Arg(25)->Arg(50);

}  // namespace

BENCHMARK_MAIN();
