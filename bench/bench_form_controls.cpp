// What the list box and the score grid cost to draw when nothing in them changed: a 10-row
// list box and a 10 x 2 grid, each drawn whole onto a 320 x 240 screen, against blitting
// their ten row (twenty cell) pictures in the same run. Goal: within 1.5 x of the blits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_widget_owner.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/resource/font_resource.h"
#include "engine/resource/resource.h"
#include "engine/resource/symbol.h"
#include "engine/runtime/engine.h"
#include "engine/storage/xml_storage.h"
#include "engine/surface/blend_mode.h"
#include "engine/surface/surface.h"
#include "tests/widgets/controls/fake_record_table.h"
#include "widgets/controls/high_scores_grid_control.h"
#include "widgets/controls/list_box_control.h"
#include "widgets/widget_classes.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kRows = 10;
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 12;

// Every printable ASCII character: a box with a border, half see-through inside.
class TBenchFont : public qm::TResource, public virtual qm::IFontResource {
 public:
  // These getters need LoadData to have made the sheet first.
  int GetWidth() override { return sheet_->GetWidth(); }
  int GetHeight() override { return sheet_->GetHeight(); }
  std::shared_ptr<qm::ISurface> GetSurface() override { return sheet_; }
  int GetLineHeight() override { return kGlyphHeight; }
  qm::SymbolPtr GetSymbol(std::u32string_view text) override {
    // Empty text is rejected first, since text[0] is read next; the range check then keeps the
    // index within 0 to 94.
    if (text.empty() || text[0] < 32 || text[0] > 126) return nullptr;
    return glyphs_[text[0] - 32];
  }

 protected:
  void LoadData(const qm::HierStoragePtr& storage) override {
    TResource::LoadData(storage);
    sheet_ = qm::CreateObject<qm::TSurface>();
    sheet_->SetSize(kGlyphWidth * 95, kGlyphHeight);
    sheet_->SetAlphaChannel(true);
    for (int i = 0; i < 95; ++i) {
      for (int y = 0; y < kGlyphHeight; ++y) {
        for (int x = 0; x < kGlyphWidth; ++x) {
          // The outermost pixels of the 8 x 12 cell are opaque white. The 6 x 10 inside has alpha
          // 0x40, 64 of 255, so drawing a glyph needs real blending.
          const bool border = x == 0 || y == 0 || x == kGlyphWidth - 1 || y == kGlyphHeight - 1;
          sheet_->SetPixel(i * kGlyphWidth + x, y, border ? 0xFFFFFFFF : 0x40808080);
        }
      }
      auto glyph = qm::CreateObject<qm::TSymbol>();
      glyph->SetCode(32 + i);
      // Character 'A' is i = 33: code 65, from x = 264 to 272 on the 760-pixel sheet. GetSymbol
      // relies on the glyphs being appended in code order.
      glyph->SetRect({i * kGlyphWidth, 0, (i + 1) * kGlyphWidth, kGlyphHeight});
      glyphs_.push_back(glyph);
    }
  }

 private:
  qm::SurfacePtr sheet_;
  std::vector<qm::SymbolPtr> glyphs_;
};

class TBenchScreen : public bench_support::TBareOwner {
 public:
  std::shared_ptr<qm::TEngine> engine = qm::CreateObject<qm::TEngine>();

  // Each screen makes its own engine and hands the base class a bare pointer to it.
  TBenchScreen() { SetEngine(engine.get()); }
};

std::shared_ptr<TBenchScreen> Screen() {
  // Registration happens once per process, though the benchmark functions may run several times;
  // the screen, its engine and its font are new on every call.
  static bool registered = false;
  if (!registered) {
    qm::RegisterEngineClasses();
    qm::RegisterWidgetClasses();
    qm::RegisterObjectClass<TBenchFont>("BenchFontResource");
    registered = true;
  }
  auto screen = qm::CreateObject<TBenchScreen>();
  screen->engine->LoadResources(
      qm::LoadStorageFromText(R"(<r><content><resource name="font" type="BenchFontResource"/></content></r>)"), "bench",
      false);
  return screen;
}

qm::SurfacePtr ScreenSurface() {
  qm::SurfacePtr surface = qm::CreateObject<qm::TSurface>();
  surface->SetSize(kScreenWidth, kScreenHeight);
  return surface;
}

qm::WidgetPtr Load(const std::string& xml) {
  return std::dynamic_pointer_cast<qm::IWidget>(qm::CreateObjectFromStorage(qm::LoadStorageFromText(xml)));
}

struct TListBench {
  // Building the struct calls Screen, so the classes are registered before ListBox loads its XML.
  // Declared ahead of the list, the screen is also destroyed after it.
  std::shared_ptr<TBenchScreen> screen = Screen();
  std::shared_ptr<qm::TListBoxControl> list;
};

TListBench ListBox() {
  TListBench bench;
  bench.list = std::dynamic_pointer_cast<qm::TListBoxControl>(Load(
      R"(<widget type="ListBoxControl" name="list" visible="yes" enabled="yes" width="240" height="140" rowheight="14" )"
      R"(color="$FF80C0FF" selectedcolor="$FFFFE040"><widgets>)"
      R"(<widget type="text_widget" name="text" resourcename="font" width="240" height="12" drawmode="fillcolor"/>)"
      R"(</widgets></widget>)"));
  bench.list->SetOwner(bench.screen);
  // Ten rows of 14 pixels fill the height of 140 exactly, so the box has room for all the items.
  for (int i = 0; i < kRows; ++i) bench.list->AddItem("Player number " + std::to_string(i + 1), "");
  bench.list->SetItemIndex(3);
  return bench;
}

struct TGridBench {
  std::shared_ptr<TBenchScreen> screen = Screen();
  std::shared_ptr<qm::testing::TFakeRecordTable> table = std::make_shared<qm::testing::TFakeRecordTable>();
  qm::WidgetPtr grid;
};

TGridBench Grid() {
  TGridBench bench;
  for (int i = 0; i < kRows; ++i) {
    // Scores fall from 1,000,000 by 12,345 a row to 888,895, so only the first has seven digits;
    // BM_BlitTwentyCellPictures counts on this for its widths.
    bench.table->Add({{"Player", qm::Variant("Player number " + std::to_string(i + 1))},
                      {"Score", qm::Variant(1000000 - i * 12345)}});
  }
  bench.table->last_added = 2;
  bench.grid = Load(
      R"(<widget type="HighScoresGridControl" name="grid" visible="yes" width="300" height="140" rowheight="14" )"
      R"(color="$FF80C0FF" selectedcolor="$FFFFE040" column_name_with_format_number="Score"><widgets>)"
      R"(<widget type="text_widget" name="player" resourcename="font" width="180" height="12" drawmode="fillcolor"/>)"
      R"(<widget type="text_widget" name="score" resourcename="font" anchor_left="190" width="100" height="12" )"
      R"(drawmode="fillcolor" textalign="right"/></widgets><columns><column name="Player" widgetname="player"/>)"
      R"(<column name="Score" widgetname="score"/></columns></widget>)");
  bench.grid->SetOwner(bench.screen);
  // The table is handed over as an IRecordTable pointer, not as the fake's own type.
  bench.grid->SetProperty("recordtable", qm::Variant(std::static_pointer_cast<qm::IRecordTable>(bench.table)));
  return bench;
}

// Pictures of the given sizes, blitted at rows 14 pixels apart: what the kept rows cost at
// the least.
void BlitPictures(benchmark::State& state, const std::vector<std::pair<int, int>>& sizes) {
  const qm::SurfacePtr surface = ScreenSurface();
  std::vector<qm::SurfacePtr> pictures;
  for (const auto& [width, height] : sizes) {
    qm::SurfacePtr picture = qm::CreateObject<qm::TSurface>();
    picture->SetSize(width, height);
    picture->SetAlphaChannel(true);
    // Filling the pictures is set-up outside the timed loop. Every eighth column is opaque and the
    // rest have alpha 0x40, the same two values as in the font's glyphs.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture->SetPixel(x, y, (x % kGlyphWidth == 0) ? 0xFFFFFFFF : 0x40808080);
    pictures.push_back(picture);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      // The first ten pictures go down the left edge and later ones start at x = 190, where the
      // grid's score column begins. Picture 13 lands in row 3, at top 42 and left 190. So a caller
      // with two columns must list all the names before the scores.
      const int top = static_cast<int>(i % kRows) * 14;
      const int left = i < kRows ? 0 : 190;
      const qm::SurfacePtr& picture = pictures[i];
      surface->Draw(picture, {0, 0, picture->GetWidth(), picture->GetHeight()},
                    {left, top, left + picture->GetWidth(), top + picture->GetHeight()}, 255, qm::kBlendNormal);
    }
    // Uses the result, so the compiler cannot drop the draws as having no effect.
    benchmark::DoNotOptimize(surface->GetScanLine(0));
  }
}

void BM_ListBoxUnchanged(benchmark::State& state) {
  const TListBench bench = ListBox();
  const qm::SurfacePtr surface = ScreenSurface();
  // This first draw is not timed: it lets the list render its rows, so the loop sees a control in
  // which nothing has changed.
  bench.list->Draw(surface, 0, 0);
  for (auto _ : state) {
    bench.list->Draw(surface, 0, 0);
    benchmark::DoNotOptimize(surface->GetScanLine(0));
  }
}
BENCHMARK(BM_ListBoxUnchanged);

// "Player number N": 15 or 16 glyphs a row.
void BM_BlitTenRowPictures(benchmark::State& state) {
  std::vector<std::pair<int, int>> sizes;
  // "Player number " is 14 characters, so numbers 1 to 9 give 15 glyphs, 120 pixels, and number 10
  // gives 16, 128 pixels.
  for (int i = 0; i < kRows; ++i) sizes.emplace_back((i < 9 ? 15 : 16) * kGlyphWidth, kGlyphHeight);
  BlitPictures(state, sizes);
}
BENCHMARK(BM_BlitTenRowPictures);

void BM_GridUnchanged(benchmark::State& state) {
  const TGridBench bench = Grid();
  const qm::SurfacePtr surface = ScreenSurface();
  // Drawn once before timing, for the same reason as the list box.
  bench.grid->Draw(surface, 0, 0);
  for (auto _ : state) {
    bench.grid->Draw(surface, 0, 0);
    benchmark::DoNotOptimize(surface->GetScanLine(0));
  }
}
BENCHMARK(BM_GridUnchanged);

// The grid's names and its scores ("987,655": 7 glyphs; the first, "1,000,000", 9).
void BM_BlitTwentyCellPictures(benchmark::State& state) {
  std::vector<std::pair<int, int>> sizes;
  for (int i = 0; i < kRows; ++i) sizes.emplace_back((i < 9 ? 15 : 16) * kGlyphWidth, kGlyphHeight);
  // Scores are 72 or 56 pixels wide. The grid aligns them right in a 100-pixel column while the
  // blits start at its left edge; the size of the blitted area is the same either way.
  for (int i = 0; i < kRows; ++i) sizes.emplace_back((i == 0 ? 9 : 7) * kGlyphWidth, kGlyphHeight);
  BlitPictures(state, sizes);
}
BENCHMARK(BM_BlitTwentyCellPictures);

}  // namespace

BENCHMARK_MAIN();
