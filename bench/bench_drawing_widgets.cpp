// The drawing widgets against the bare surface calls they are built on, in the same run:
// a 40-character text drawn from its cache against one blit of its size; a zoom of 2 and a
// 30-degree rotation rendered again against bare DrawScaled and DrawTransformed of the same
// picture; the contour and the cut sector over 256 x 256 against DrawMasked of that area;
// one step of a growing 1000-point curve against stamping its points once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "bench/bench_widget_owner.h"
#include "config_keys.h"
#include "engine/objects/named_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/resource/font_resource.h"
#include "engine/resource/symbol.h"
#include "engine/runtime/engine.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "tests/engine/runtime/quiet_game.h"
#include "widgets/curve/curve_widget.h"
#include "widgets/path_function_interface.h"
#include "widgets/text/text_widget.h"
#include "widgets/transform/transform_widget.h"
#include "widgets/widget_classes.h"
#include "widgets/widget_owner.h"

namespace qm {
namespace {

// [SECTION] Set-up: a headless engine, in-memory resources and a screen that owns one widget

class TBenchGame : public TNamedObject, public testing::TQuietGame {};

// Fills the picture from a generator with a fixed seed, so the pixels are the same in every run.
// Alpha is random too, unless opaque_disc is set: then pixels closer to the centre than 0.4 of the
// width become opaque and the rest transparent. At 256 wide the radius is 102.4, which leaves
// about 25 empty pixels at each side.
SurfacePtr RandomPicture(int width, int height, std::uint32_t seed, bool opaque_disc) {
  SurfacePtr picture = CreateObject<TSurface>();
  picture->SetSize(width, height);
  picture->SetAlphaChannel(true);
  std::mt19937 rng(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = rng();
      if (opaque_disc) {
        const double dx = x - width / 2.0, dy = y - height / 2.0;
        pixel = std::hypot(dx, dy) < width * 0.4 ? (pixel | 0xFF000000u) : 0;
      }
      picture->SetPixel(x, y, pixel);
    }
  }
  return picture;
}

// "BenchPicture": a random 128 x 128 picture, or with "disc" a random opaque disc of 256 x 256.
class TBenchPicture : public TResource, public virtual IImageResource {
 public:
  // The getters dereference the surface that LoadData creates, so the resource must be loaded
  // first.
  int GetWidth() override { return surface_->GetWidth(); }
  int GetHeight() override { return surface_->GetHeight(); }
  std::shared_ptr<ISurface> GetSurface() override { return surface_; }

 protected:
  void LoadData(const HierStoragePtr& storage) override {
    TResource::LoadData(storage);
    surface_ = ReadStorageBool(storage, "disc", false) ? RandomPicture(256, 256, 7, true) : RandomPicture(128, 128, 3, false);
  }

 private:
  SurfacePtr surface_;
};

// "BenchFont": glyphs 9 x 16 for the printable ASCII characters.
class TBenchFont : public TResource, public virtual IFontResource {
 public:
  int GetWidth() override { return sheet_->GetWidth(); }
  int GetHeight() override { return sheet_->GetHeight(); }
  std::shared_ptr<ISurface> GetSurface() override { return sheet_; }
  int GetLineHeight() override { return 16; }
  SymbolPtr GetSymbol(std::u32string_view text) override {
    // Looks at the first character only. The range check keeps the index within the 95 glyphs: a
    // space (32) gives 0, 'A' (65) gives 33 and '~' (126) gives 94. Empty text or another
    // character gives null.
    if (text.empty() || text.front() < 32 || text.front() > 126) return nullptr;
    return glyphs_[text.front() - 32];
  }

 protected:
  void LoadData(const HierStoragePtr& storage) override {
    TResource::LoadData(storage);
    // The glyphs lie side by side on a sheet 855 pixels wide, so glyph 33 covers x from 297 to
    // 306.
    sheet_ = RandomPicture(95 * 9, 16, 5, false);
    for (int i = 0; i < 95; ++i) {
      glyphs_[i] = CreateObject<TSymbol>();
      glyphs_[i]->SetRect({i * 9, 0, i * 9 + 9, 16});
    }
  }

 private:
  SurfacePtr sheet_;
  std::shared_ptr<TSymbol> glyphs_[95];
};

// "bench_line_path": a straight line of "length" along y = 300 from x = 10.
class TBenchLinePath : public TPersistObject, public virtual IPathFunction {
 public:
  void Bind(IFunctionOwner*) override {}
  void Unbind() override {}
  void Prepare() override {}
  ParamSpacePtr GetParamSpace() const override { return nullptr; }
  int GetInputCount() const override { return 0; }
  int GetOutputCount() const override { return 0; }
  void SetInput(int, float) override {}
  void SetOutput(int, float) override {}
  float GetOutput(int) const override { return 0; }
  float GetValueByName(std::string_view) const override { return total_; }
  // Keeps a value only for "TotalTime" and ignores other names, while GetValueByName returns that
  // total whatever name it is asked for.
  void SetValueByName(std::string_view name, float value) override {
    if (name == "TotalTime") total_ = value;
  }
  const std::string& GetCellName(int, int) const override { return none_; }
  const std::string& GetCellLinkName(int, int) const override { return none_; }
  void Calculate() override {}
  FunctionCollectionPtr GetChildren() const override { return nullptr; }
  int GetTotalSteps() const override { return static_cast<int>(total_); }
  float GetLength() const override { return length_; }
  // With the default length of 1000 this is {10, 300, 510, 550}, the box around the points from
  // step 0 to the last step.
  TRect GetBounds() const override { return {10, 300, 10 + static_cast<int>(length_ / 2), 300 + static_cast<int>(length_ / 4)}; }
  float GetX() const override { return x_; }
  float GetY() const override { return y_; }
  // Places the point by the share of the total that the step makes up. With length 1000 and a
  // total of 1000, step 500 gives f = 0.5 and the point (260, 425). While the total is still 0,
  // the check avoids a division by zero and the point stays at the start, (10, 300).
  void SetStep(int step) override {
    const float f = total_ > 0 ? step / total_ : 0;
    x_ = 10 + f * length_ / 2;
    y_ = 300 + f * length_ / 4;
  }

 protected:
  void LoadData(const HierStoragePtr& storage) override {
    TPersistObject::LoadData(storage);
    length_ = static_cast<float>(ReadStorageFloat(storage, "length", 1000));
  }

 private:
  float length_ = 1000;
  float total_ = 0;
  float x_ = 0, y_ = 0;
  std::string none_;
};

using TBenchScreen = bench_support::TBareOwner;

// The screen gets a bare pointer to the engine, so the engine must outlive it. Members are
// destroyed in reverse order, so declaring engine first makes it go last.
struct TBench {
  std::shared_ptr<TEngine> engine;
  std::shared_ptr<TBenchScreen> screen;
  SurfacePtr target;
};

TBench& Bench() {
  // The lambda runs once, on the first call. Later calls return the same set-up, so the benchmarks
  // share one engine, screen and target.
  static TBench bench = [] {
    RegisterEngineClasses();
    RegisterWidgetClasses();
    RegisterObjectClass<TBenchGame>("BenchGame");
    RegisterObjectClass<TBenchPicture>("BenchPicture");
    RegisterObjectClass<TBenchFont>("BenchFont");
    RegisterObjectClass<TBenchLinePath>("bench_line_path");
    const std::filesystem::path folder = std::filesystem::path(platform::ExecutableFolder()) / "bench_games";
    std::filesystem::create_directories(folder);
    // The stream is a temporary that closes at the end of this statement, so the whole file is
    // written out before Init reads it. The classes are registered earlier because the game and
    // the resources are given by type name.
    std::ofstream(folder / "widgets.ini") << EncryptToHexText(R"(<game type="BenchGame"/>)", config::kEngineDataKey);
    platform::THeadless headless;
    TBench made;
    made.engine = CreateObject<TEngine>();
    made.engine->SetPlatform(headless.Platform());
    made.engine->Init("bench_games/widgets.ini");
    made.engine->SetOption("ScreenWidth", Variant(std::string("1024")));
    made.engine->SetOption("ScreenHeight", Variant(std::string("768")));
    made.engine->ApplyOptions();
    made.engine->LoadResources(LoadStorageFromText(R"(<r><content>
        <resource name="picture" type="BenchPicture"/><resource name="disc" type="BenchPicture" disc="yes"/>
        <resource name="font" type="BenchFont"/></content></r>)"),
                               "bench", false);
    made.screen = CreateObject<TBenchScreen>();
    made.screen->SetEngine(made.engine.get());
    made.target = CreateObject<TSurface>();
    made.target->SetSize(1024, 768);
    return made;
  }();
  return bench;
}

WidgetPtr Attach(std::string_view xml) {
  const TBench& bench = Bench();  // registers the classes first
  // A root object that is not a widget makes the cast, and so the result, null. The screen is
  // shared, so callers detach their widget when their loop ends.
  auto widget = std::dynamic_pointer_cast<IWidget>(CreateObjectFromStorage(LoadStorageFromText(xml)));
  if (widget) widget->SetOwner(bench.screen);
  return widget;
}

SurfacePtr Picture(const char* name) {
  // The name must be that of an image resource loaded in Bench, because the cast is dereferenced
  // at once. The surface is the resource's own, so drawing into it would change the picture for
  // later users.
  return std::dynamic_pointer_cast<IImageResource>(Bench().engine->GetResource(name))->GetSurface();
}

// [SECTION] Text

constexpr char kText40[] = "The quick brown fox jumps over a lazy do";

void BM_TextFromCache(benchmark::State& state) {
  const WidgetPtr text = Attach(std::string(R"(<widget type="text_widget" visible="yes" width="400" height="20"
      resourcename="font" text=")") + kText40 + R"("/>)");
  const SurfacePtr& target = Bench().target;
  // An untimed first draw lets the text build its cache, so the loop measures drawing from it.
  text->Draw(target, 10, 10);
  for (auto _ : state) text->Draw(target, 10, 10);
  text->Detach();
}

void BM_TextBaselineOneBlit(benchmark::State& state) {
  // 40 glyphs of 9 x 16 make 360 x 16, the area the text covers from the same position, (10, 10).
  const SurfacePtr glyphs = RandomPicture(40 * 9, 16, 9, false);
  const SurfacePtr& target = Bench().target;
  for (auto _ : state) target->Draw(glyphs, {0, 0, 360, 16}, {10, 10, 370, 26}, 255, kBlendNormal);
}

// [SECTION] Zoom and rotation, rendered again every time

std::string AroundPicture(const std::string& type, const std::string& attributes) {
  // The child has the size of the 128 x 128 picture it shows. The attributes go into the tag as
  // they stand, so they must be well-formed XML.
  return R"(<widget type=")" + type + R"(" visible="yes" anchor_left="300" anchor_top="300" smooth="yes" )" +
         attributes + R"(><widgets><widget type="image_widget" visible="yes" width="128" height="128"
         resourcename="picture"/></widgets></widget>)";
}

void RenderAgain(benchmark::State& state, const std::string& xml) {
  const WidgetPtr widget = Attach(xml);
  const SurfacePtr& target = Bench().target;
  for (auto _ : state) {
    // Asks for a repaint before the draw; without it the widget could reuse what it rendered
    // earlier. Setting the property is part of the measured time.
    widget->SetProperty("need_to_repaint", Variant(true));
    widget->Draw(target, 300, 300);
  }
  widget->Detach();
}

void BM_Zoom2Rendered(benchmark::State& state) { RenderAgain(state, AroundPicture("zoom_widget", R"(zoom="2")")); }

void BM_Zoom2BaselineDrawScaled(benchmark::State& state) {
  const SurfacePtr picture = Picture("picture");
  SurfacePtr canvas = CreateObject<TSurface>();
  canvas->SetSize(257, 257);
  canvas->SetAlphaChannel(true);
  for (auto _ : state) canvas->DrawScaled(picture, true, 2, 2, 0, 0);
}

void BM_Rotate30Rendered(benchmark::State& state) {
  RenderAgain(state, AroundPicture("rotate_widget", R"(angle="30" centerx="64" centery="64")"));
}

void BM_Rotate30BaselineDrawTransformed(benchmark::State& state) {
  const SurfacePtr picture = Picture("picture");
  SurfacePtr canvas = CreateObject<TSurface>();
  // The diagonal of the 128-pixel square is 181.02, rounded up to 182, so the canvas has room for
  // the picture at any angle. The offset 64 - 90 = -26 is the distance from the canvas point (90,
  // 90) to the picture's middle at 64.
  canvas->SetSize(182, 182);
  canvas->SetAlphaChannel(true);
  for (auto _ : state) canvas->DrawTransformed(picture, {90, 90}, 30, true, 1, 1, 64 - 90, 64 - 90);
}

// [SECTION] Contour and cut sector over 256 x 256

std::string AroundDisc(const std::string& type, const std::string& attributes) {
  return R"(<widget type=")" + type + R"(" visible="yes" anchor_left="300" anchor_top="300" )" + attributes +
         R"(><widgets><widget type="image_widget" visible="yes" width="256" height="256" resourcename="disc"/></widgets></widget>)";
}

void BM_Contour1Rendered(benchmark::State& state) {
  RenderAgain(state, AroundDisc("contour_widget", R"(contourcolor="$FFFFE000" contourthickness="1")"));
}

void BM_Contour3Rendered(benchmark::State& state) {
  RenderAgain(state, AroundDisc("contour_widget", R"(contourcolor="$FFFFE000" contourthickness="3")"));
}

void BM_CutSectorRendered(benchmark::State& state) {
  RenderAgain(state, AroundDisc("cutsector_widget", R"(centerx="128" centery="128" startangle="-45" endangle="45")"));
}

void BM_MaskedBaselineDrawMasked(benchmark::State& state) {
  const SurfacePtr picture = Picture("disc");
  SurfacePtr canvas = CreateObject<TSurface>();
  canvas->SetSize(256, 256);
  canvas->SetAlphaChannel(true);
  // The disc serves as both picture and mask, and the three rectangles cover the same full area,
  // as large as the child widget in the contour and sector runs.
  for (auto _ : state) canvas->DrawMasked(picture, {0, 0, 256, 256}, picture, {0, 0, 256, 256}, {0, 0, 256, 256});
}

// [SECTION] A growing curve

void BM_CurveGrowingStep(benchmark::State& state) {
  const auto curve = std::dynamic_pointer_cast<TCurveWidget>(Attach(R"(<widget type="curve_widget" visible="yes"
      stepping="yes" drawtime="100000"><widgets><widget type="image_widget" width="3" height="3" resourcename="picture"/>
      </widgets><function type="bench_line_path" length="1000"/></widget>)"));
  curve->SetProperty("stepping_direction", Variant(1));
  // Starting halfway means a step is not measured on a nearly empty curve. At one point a step,
  // from 500 to 900, the reset in the loop comes about once in 400 iterations.
  curve->SetProperty("currentT", Variant(0.5));
  const SurfacePtr& target = Bench().target;
  for (auto _ : state) {
    // One point more each step (1 / 1000 of the draw time), and the canvas drawn again; the
    // curve runs between its middle and nine tenths.
    if (curve->GetPointsDrawn() >= 900) curve->SetProperty("currentT", Variant(0.5));
    curve->AdvanceTimeScaled(100);
    curve->Draw(target, 0, 0);
  }
  curve->Detach();
}

void BM_CurveBaselineStampPointsOnce(benchmark::State& state) {
  const SurfacePtr brush = RandomPicture(3, 3, 11, false);
  SurfacePtr canvas = CreateObject<TSurface>();
  canvas->SetSize(520, 264);
  canvas->SetAlphaChannel(true);
  for (auto _ : state) {
    // Follows the slope of the bench path without its offset of (10, 300). Integer division puts
    // points 2k and 2k + 1 on the same spot: points 2 and 3 are both stamped at (1, 0). One
    // iteration stamps 1001 points, a whole curve, whereas an iteration of BM_CurveGrowingStep is
    // a single step.
    for (int i = 0; i <= 1000; ++i) {
      const int x = i / 2;
      const int y = i / 4;
      canvas->DrawColor(0xFFFFFFFF, brush, {0, 0, 3, 3}, {x, y, x + 3, y + 3}, 255, kBlendNormal);
    }
  }
}

// The benchmarks are registered so that a baseline follows the widgets it belongs to; the two
// contours and the sector share the DrawMasked one.
BENCHMARK(BM_TextFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextBaselineOneBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zoom2Rendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zoom2BaselineDrawScaled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rotate30Rendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rotate30BaselineDrawTransformed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contour1Rendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Contour3Rendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutSectorRendered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MaskedBaselineDrawMasked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveGrowingStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurveBaselineStampPointsOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm

BENCHMARK_MAIN();
