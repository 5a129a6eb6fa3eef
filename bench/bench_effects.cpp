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

#include "engine/objects/persistent_io.h"
#include "engine/runtime/engine.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/blend_mode.h"
#include "engine/surface/surface.h"
#include "scripting/scripting_classes.h"
#include "widgets/effects/effect_widget.h"
#include "widgets/widget_classes.h"

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kCellsPerSide = 25;
constexpr std::uint8_t kOpacity = 128;

// The screen: the root's owner, with an engine for the snapshots, collecting the dirty
// region on the screen surface.
class TBenchScreen : public qm::TNamedObject, public virtual qm::IWidgetOwner {
 public:
  std::shared_ptr<qm::TEngine> engine = qm::CreateObject<qm::TEngine>();
  qm::SurfacePtr surface;

  qm::IEngine* GetEngine() override { return engine.get(); }
  qm::WindowPtr GetWindow() override { return nullptr; }
  qm::EventHandlerPtr GetEventHandler() override { return nullptr; }
  qm::TPoint ScreenToLocal(const qm::TPoint& point) override { return point; }
  qm::WidgetPtr CreateWidgetFromFactory(std::string_view, const qm::ParamCollectionPtr&) override { return nullptr; }
  qm::WidgetPtr FindWidget(std::string_view) override { return nullptr; }
  std::string GetFullName() override { return "bench"; }
  void InvalidateRect(const qm::TRect& rect) override {
    qm::TRect cut;
    if (qm::IntersectRects(rect, {0, 0, kScreenWidth, kScreenHeight}, cut)) surface->AddDirtyRect(cut);
  }
};

qm::SurfacePtr Picture(int width, int height, std::uint32_t colour) {
  qm::SurfacePtr picture = qm::CreateObject<qm::TSurface>();
  picture->SetSize(width, height);
  picture->SetAlphaChannel(true);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = picture->GetScanLine(y);
    for (int x = 0; x < width; ++x) row[x] = (colour & 0x00FFFFFF) | (static_cast<std::uint32_t>(128 + (x * 127) / width) << 24);
  }
  return picture;
}

std::string CellXml(int index, int left, int top) {
  const std::string i = std::to_string(index);
  return R"(<widget type="group_widget" name="cell)" + i + R"(" visible="yes" anchor_left=")" + std::to_string(left) +
         R"(" anchor_top=")" + std::to_string(top) + R"("><widgets>
      <widget type="surface_widget" name="back" visible="yes"/>
      <widget type="surface_widget" name="mark" visible="yes" z="1" drawmode="fillcolor" fillcolor="$FF204060"/>
      <widget type="surface_widget" name="icon" visible="yes" z="2">
        <function_widget type="function_sum"><paramspace><paramdefs>
          <paramdef name="shiftleft" col="0" row="0" static="yes"/>
          <paramdef name="shifttop" col="1" row="0" static="yes"/>
        </paramdefs></paramspace></function_widget></widget>
      </widgets></widget>)";
}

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
  std::shared_ptr<TBenchScreen> screen;
  std::shared_ptr<qm::TAppearanceEffectWdiget> root;
};

TBenchTree BuildTree() {
  static bool registered = false;
  if (!registered) {
    qm::RegisterEngineClasses();
    qm::RegisterWidgetClasses();
    qm::RegisterScriptingClasses();
    registered = true;
  }
  TBenchTree tree;
  tree.screen = qm::CreateObject<TBenchScreen>();
  tree.screen->surface = qm::CreateObject<qm::TSurface>();
  tree.screen->surface->SetSize(kScreenWidth, kScreenHeight);
  tree.root = std::dynamic_pointer_cast<qm::TAppearanceEffectWdiget>(
      qm::CreateObjectFromStorage(qm::LoadStorageFromText(kRootXml)));
  tree.root->FindWidget("background")->SetProperty("surface", qm::Variant(Picture(kScreenWidth, kScreenHeight, 0x304050)));
  const int cell_width = kScreenWidth / kCellsPerSide;
  const int cell_height = kScreenHeight / kCellsPerSide;
  const qm::SurfacePtr back = Picture(cell_width, cell_height, 0x808080);
  const qm::SurfacePtr mark = Picture(cell_width / 2, cell_height / 2, 0xFFFFFF);
  const qm::SurfacePtr icon = Picture(cell_width / 3, cell_height / 3, 0xE0A030);
  for (int row = 0, index = 0; row < kCellsPerSide; ++row) {
    for (int col = 0; col < kCellsPerSide; ++col, ++index) {
      const qm::WidgetPtr cell = std::dynamic_pointer_cast<qm::IWidget>(
          qm::CreateObjectFromStorage(qm::LoadStorageFromText(CellXml(index, col * cell_width, row * cell_height))));
      cell->FindWidget("back")->SetProperty("surface", qm::Variant(back));
      cell->FindWidget("mark")->SetProperty("surface", qm::Variant(mark));
      cell->FindWidget("icon")->SetProperty("surface", qm::Variant(icon));
      tree.root->GetChildren()->AddWidget(cell);
    }
  }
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
