// The presentation cost of one frame: the whole screen surface converted into the display's
// format, against memcpy of the bytes the display receives.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/runtime/pixel_format.h"

namespace {

// Both benchmarks take width, height and depth from the same argument list and build the same kind
// of frame, a random 32-bit screen with a target buffer sized for the depth. One converts the
// screen into the target, the other copies as many bytes as the target holds, and both report
// throughput in target bytes, so their rates compare directly.
qm::TDisplayPixelFormat FormatOf(int depth) {
  switch (depth) {
    // These masks leave 5 bits for red, 6 for green and 5 for blue.
    case 16: return qm::PixelFormatOfMasks(16, 0xF800, 0x07E0, 0x001F);
    case 24: return qm::PixelFormatOfMasks(24, 0xFF0000, 0x00FF00, 0x0000FF);
    default: return qm::PixelFormatOfMasks(32, 0xFF0000, 0x00FF00, 0x0000FF);
  }
}

struct Frame {
  Frame(int width, int height, int depth)
      : screen(static_cast<std::size_t>(width) * height), pitch(width * depth / 8),
        target(static_cast<std::size_t>(pitch) * height) {
    // The fixed seed gives every run the same pixels.
    std::mt19937 random(7);
    for (auto& p : screen) p = random();
  }
  std::vector<std::uint32_t> screen;
  // Bytes per target row without padding: 800 pixels at 24 bits take 2400. It must stay declared
  // before target, whose size is computed from it.
  int pitch;
  std::vector<std::uint8_t> target;
};

void BM_CopyScreenToBackBuffer(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const int depth = static_cast<int>(state.range(2));
  Frame frame(width, height, depth);
  const qm::TDisplayPixelFormat format = FormatOf(depth);
  for (auto _ : state) {
    qm::ConvertScreenRows(frame.screen.data(), width, width, height, format, {frame.target.data(), frame.pitch});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.target.size()));
}

void BM_MemcpySameBytes(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const int depth = static_cast<int>(state.range(2));
  Frame frame(width, height, depth);
  for (auto _ : state) {
    // The target is never larger than the screen at these depths, so the read stays inside it; at
    // 16 bits it covers half of the screen's bytes.
    std::memcpy(frame.target.data(), frame.screen.data(), frame.target.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.target.size()));
}

void Sizes(benchmark::internal::Benchmark* b) {
  // The order of the arguments must match the range indexes read in both benchmarks: width,
  // height, depth.
  for (int depth : {16, 24, 32}) {
    b->Args({800, 600, depth});
    b->Args({1024, 768, depth});
  }
  b->ArgNames({"w", "h", "bpp"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_CopyScreenToBackBuffer)->Apply(Sizes);
BENCHMARK(BM_MemcpySameBytes)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
