// Megapixels per second of the surface blits against the nearest operations of two
// established CPU compositors (pixman, SDL2's software blitter) and memcpy of the same
// bytes, with the ratios ours/theirs printed at the end.
//
// Every blit copies or blends a whole W x H source onto a W x H destination (both with
// alpha); the pixels are random, alpha included, so that no compositor meets its
// fully-transparent or fully-opaque shortcuts more often than the others. Every contestant
// works on the pixel buffers of the same surfaces (one set per size, made once), as the
// placement of the two buffers relative to each other alone moves a plain copy by a quarter.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/surface/pixel_rows.h"
#include "engine/surface/surface.h"

namespace qm {
namespace {

// Name() ends every benchmark name, and the ratio table builds its lookup keys with it, so both
// sides must keep using the same form, such as "64x64".
struct Size {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// At 4 bytes a pixel, one surface takes 16 KiB, 256 KiB or 3 MiB. The list drives both the
// registration and the columns of the ratio table.
const std::vector<Size> kSizes = {{64, 64}, {256, 256}, {1024, 768}};

// The generator's 32-bit outputs fill all four channels at once, and a fixed seed gives the same
// pixels in every run.
std::vector<std::uint32_t> RandomPixels(std::size_t count, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> pixels(count);
  for (auto& p : pixels) p = rng();
  return pixels;
}

std::shared_ptr<TSurface> RandomSurface(const Size& size, std::uint32_t seed, bool alpha = true) {
  auto surface = CreateObject<TSurface>();
  surface->SetSize(size.width, size.height);
  surface->SetAlphaChannel(alpha);
  const auto pixels = RandomPixels(static_cast<std::size_t>(size.width) * size.height, seed);
  std::memcpy(surface->GetScanLine(0), pixels.data(), pixels.size() * sizeof(std::uint32_t));
  return surface;
}

// The surfaces of one benchmark; the others read and write their pixel buffers.
struct Pictures {
  // Three different seeds keep the destination, source and mask from holding equal pixels.
  explicit Pictures(const Size& size)
      : dst(RandomSurface(size, 1)), src(RandomSurface(size, 2)), mask(RandomSurface(size, 3)) {}
  std::size_t Bytes() const {
    return static_cast<std::size_t>(dst->GetWidth()) * dst->GetHeight() * sizeof(std::uint32_t);
  }
  std::shared_ptr<TSurface> dst;
  SurfacePtr src;
  SurfacePtr mask;
};

// The set for a size is made on first use and kept until the program ends, so the returned
// reference stays valid. Benchmarks of one size share it, and the destination keeps what earlier
// blits left in it.
Pictures& PicturesOf(const Size& size) {
  static std::map<std::pair<int, int>, std::unique_ptr<Pictures>> made;
  auto& pictures = made[{size.width, size.height}];
  if (!pictures) pictures = std::make_unique<Pictures>(size);
  return *pictures;
}

void CountPixels(benchmark::State& state, const Size& size) {
  const double pixels = static_cast<double>(size.width) * size.height;
  // The library multiplies this figure by the iterations and divides by the time: at 1024x768 an
  // iteration is 0.786 Mpx, so 1000 of them in a second give 786. RatioReporter finds the counter
  // by this exact name.
  state.counters["Mpx/s"] =
      benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// ---- ours ---------------------------------------------------------------------------------

// A plain function, so that calling it costs no more than a direct call of the blit.
using Blit = bool (*)(TSurface& dst, const SurfacePtr& src, const SurfacePtr& mask);

void Ours(benchmark::State& state, Size size, PixelPath path, bool src_alpha, Blit blit) {
  // The blits take no path argument, so the choice is made before each run; otherwise a case could
  // run on the path that an earlier one selected.
  if (!SelectPixelPath(path)) {
    state.SkipWithError("path not available");
    return;
  }
  Pictures& pictures = PicturesOf(size);
  // Set in every run because the source is shared: "normal_solid_faded" turns its alpha off, and
  // the next case needs it back on.
  pictures.src->SetAlphaChannel(src_alpha);
  for (auto _ : state) {
    benchmark::DoNotOptimize(blit(*pictures.dst, pictures.src, pictures.mask));
    // Makes the compiler treat the written pixels as read, so that the blit's stores cannot be
    // dropped.
    benchmark::ClobberMemory();
  }
  CountPixels(state, size);
}

// Mode and opacity are template arguments, so each combination is a plain function that fits Blit.
// The mask is ignored.
template <std::uint8_t kMode, std::uint8_t kOpacity>
bool DrawIn(TSurface& dst, const SurfacePtr& src, const SurfacePtr&) {
  const TRect whole{0, 0, dst.GetWidth(), dst.GetHeight()};
  return dst.Draw(src, whole, whole, kOpacity, kMode);
}

// ---- theirs -------------------------------------------------------------------------------

void Pixman(benchmark::State& state, Size size, pixman_op_t op) {
  Pictures& pictures = PicturesOf(size);
  const int stride = size.width * 4;
  // The image wraps the surface's own buffer without copying it. The stride is in bytes, 256 for a
  // width of 64.
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height,
                                                 pictures.dst->GetScanLine(0), stride);
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, size.width, size.height,
                                                 pictures.src->GetScanLine(0), stride);
  for (auto _ : state) {
    pixman_image_composite32(op, src, nullptr, dst, 0, 0, 0, 0, 0, 0, size.width, size.height);
    benchmark::ClobberMemory();
  }
  // Releases only the wrappers; the pixels still belong to the shared surfaces.
  pixman_image_unref(src);
  pixman_image_unref(dst);
  CountPixels(state, size);
}

void Sdl(benchmark::State& state, Size size, SDL_BlendMode mode) {
  Pictures& pictures = PicturesOf(size);
  const int pitch = size.width * 4;
  // Like the pixman images, these surfaces wrap the shared buffers, and freeing them leaves the
  // pixels alone. The format describes the same 32-bit layout as PIXMAN_a8r8g8b8.
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(
      pictures.dst->GetScanLine(0), size.width, size.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
      pictures.src->GetScanLine(0), size.width, size.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  // SDL takes the blend mode from the source surface, not from the destination.
  SDL_SetSurfaceBlendMode(src, mode);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  CountPixels(state, size);
}

// A bare copy with no blending, the yardstick for "bltfast".
void Memcpy(benchmark::State& state, Size size) {
  Pictures& pictures = PicturesOf(size);
  void* dst = pictures.dst->GetScanLine(0);
  const void* src = pictures.src->GetScanLine(0);
  for (auto _ : state) {
    std::memcpy(dst, src, pictures.Bytes());
    benchmark::ClobberMemory();
  }
  CountPixels(state, size);
}

// ---- registration and the ratio table -------------------------------------------------------

PixelPath BestPath() {
  // Tries the widest instructions first; the scalar path is the fallback and needs no check.
  return PixelPathAvailable(PixelPath::kAvx2)   ? PixelPath::kAvx2
         : PixelPathAvailable(PixelPath::kSse2) ? PixelPath::kSse2
                                                : PixelPath::kScalar;
}

// Names have the form contestant/operation/size. RatioReporter::Finalize looks the results up by
// these strings, so renaming a case here without changing its pair there turns its ratio into "-".
void RegisterAll() {
  struct OursCase {
    const char* name;
    bool src_alpha;
    Blit blit;
  };
  const std::vector<OursCase> ours = {
      {"normal_full", true, DrawIn<kBlendNormal, 255>},
      {"normal_faded", true, DrawIn<kBlendNormal, 128>},
      {"normal_solid_faded", false, DrawIn<kBlendNormal, 128>},
      {"screen", true, DrawIn<kBlendScreen, 255>},
      {"overlay", true, DrawIn<kBlendOverlay, 255>},
      {"linearlight", true, DrawIn<kBlendLinearLight, 255>},
      {"addition", true, DrawIn<kBlendAddition, 255>},
      {"maxopaque", true, DrawIn<kBlendMaxOpaque, 255>},
      {"bltfast", true, DrawIn<kBlendBltFast, 255>},
      {"drawcolor_mask", true,
       [](TSurface& dst, const SurfacePtr&, const SurfacePtr& mask) {
         const TRect whole{0, 0, dst.GetWidth(), dst.GetHeight()};
         // One colour is drawn through the mask, so the source picture goes unused.
         return dst.DrawColor(0xFF3366CC, mask, whole, whole, 255, kBlendNormal);
       }},
      {"drawmasked", true,
       [](TSurface& dst, const SurfacePtr& src, const SurfacePtr& mask) {
         const TRect whole{0, 0, dst.GetWidth(), dst.GetHeight()};
         return dst.DrawMasked(src, whole, mask, whole, whole);
       }},
      {"drawtransformed", true,
       [](TSurface& dst, const SurfacePtr& src, const SurfacePtr&) {
         // The point is the middle of the destination, (512, 384) at 1024x768. The rate still
         // counts width times height, however many pixels the transformed picture covers.
         return dst.DrawTransformed(src, {dst.GetWidth() / 2, dst.GetHeight() / 2}, 30, true, 1.25,
                                    1.25, 0, 0);
       }},
      {"drawat", true,
       [](TSurface& dst, const SurfacePtr& src, const SurfacePtr&) {
         // The fractional offsets place the source between destination pixels instead of exactly
         // on them.
         return dst.DrawAt(src, 0.5, 0.25);
       }},
  };
  for (const Size& size : kSizes) {
    for (const OursCase& c : ours) {
      benchmark::RegisterBenchmark(("ours/" + std::string(c.name) + "/" + size.Name()).c_str(),
                                   Ours, size, BestPath(), c.src_alpha, c.blit);
    }
    // The same blit on fixed paths shows what the best path gains; where SSE2 is missing, the run
    // is reported as skipped.
    benchmark::RegisterBenchmark(("ours_sse2/normal_full/" + size.Name()).c_str(), Ours, size,
                                 PixelPath::kSse2, true, DrawIn<kBlendNormal, 255>);
    benchmark::RegisterBenchmark(("ours_scalar/normal_full/" + size.Name()).c_str(), Ours, size,
                                 PixelPath::kScalar, true, DrawIn<kBlendNormal, 255>);
    benchmark::RegisterBenchmark(("pixman/over_8888_8888/" + size.Name()).c_str(), Pixman, size,
                                 PIXMAN_OP_OVER);
    benchmark::RegisterBenchmark(("pixman/add_8888_8888/" + size.Name()).c_str(), Pixman, size,
                                 PIXMAN_OP_ADD);
    benchmark::RegisterBenchmark(("pixman/src_8888_8888/" + size.Name()).c_str(), Pixman, size,
                                 PIXMAN_OP_SRC);
    benchmark::RegisterBenchmark(("sdl2/blend/" + size.Name()).c_str(), Sdl, size,
                                 SDL_BLENDMODE_BLEND);
    benchmark::RegisterBenchmark(("sdl2/add/" + size.Name()).c_str(), Sdl, size, SDL_BLENDMODE_ADD);
    benchmark::RegisterBenchmark(("memcpy/" + size.Name()).c_str(), Memcpy, size);
  }
}

// Prints the runs as usual and keeps their rates for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // With repetitions the median stands for the benchmark.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("Mpx/s");
      // Skipped runs and runs without the rate stay out of the table, though the base class still
      // prints them below.
      if (it == run.counters.end() || run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // The run name carries no aggregate suffix, so the median lands on the same key as the
      // single repetitions. Aggregates are reported after those, so the median overwrites them.
      if (run.run_type == Run::RT_Iteration || median) rates_[run.run_name.str()] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    // Each pair sets one of our cases against its nearest counterpart. The faded case has no exact
    // one, so it is measured against a plain blend at full opacity.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"ours/normal_full", "pixman/over_8888_8888"},  {"ours/normal_full", "sdl2/blend"},
        {"ours/normal_faded", "pixman/over_8888_8888"}, {"ours/normal_faded", "sdl2/blend"},
        {"ours/addition", "pixman/add_8888_8888"},      {"ours/addition", "sdl2/add"},
        {"ours/bltfast", "pixman/src_8888_8888"},       {"ours/bltfast", "memcpy"},
    };
    std::printf("\n%-44s", "ratio ours/theirs (Mpx/s)");
    for (const Size& size : kSizes) std::printf("%12s", size.Name().c_str());
    std::printf("\n");
    for (const auto& [ours, theirs] : pairs) {
      std::printf("%-44s", (ours + " / " + theirs).c_str());
      for (const Size& size : kSizes) {
        const auto a = rates_.find(ours + "/" + size.Name());
        const auto b = rates_.find(theirs + "/" + size.Name());
        // A benchmark left out by a filter, or skipped, has no entry and prints "-"; the zero test
        // guards the division.
        if (a == rates_.end() || b == rates_.end() || b->second == 0) {
          std::printf("%12s", "-");
        } else {
          // Above 1 means ours is faster: 1500 against 1000 Mpx/s prints 1.50.
          std::printf("%12.2f", a->second / b->second);
        }
      }
      std::printf("\n");
    }
  }

 private:
  // Mpx/s by full run name, size included; filled by ReportRuns and read in Finalize.
  std::map<std::string, double> rates_;
};

}  // namespace
}  // namespace qm

// Initialize takes the library's own flags out of the arguments, and the cases must be registered
// before the run starts. Passing the reporter replaces the default console output, which is how
// the ratio table gets printed at the end.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qm::RegisterAll();
  qm::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
