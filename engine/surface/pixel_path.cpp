// Chooses the implementation of the row routines once per process from the processor's
// features; tests and benchmarks may switch to another available one.

#include "engine/surface/pixel_rows.h"

namespace qm {

#if QM_SIMD
const TPixelRows& Sse2PixelRows();
const TPixelRows& Avx2PixelRows();
#endif

namespace {

#if QM_SIMD
bool ProcessorHasAvx2() {
  static const bool has_avx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has_avx2;
}
#endif

const TPixelRows& RowsOf(PixelPath path) {
#if QM_SIMD
  if (path == PixelPath::kAvx2) return Avx2PixelRows();
  if (path == PixelPath::kSse2) return Sse2PixelRows();
#endif
  (void)path;
  return ScalarPixelRows();
}

PixelPath BestPixelPath() {
#if QM_SIMD
  return ProcessorHasAvx2() ? PixelPath::kAvx2 : PixelPath::kSse2;
#else
  return PixelPath::kScalar;
#endif
}

struct ActivePath {
  PixelPath path;
  const TPixelRows* rows;
};

ActivePath& Active() {
  static ActivePath active{BestPixelPath(), &RowsOf(BestPixelPath())};
  return active;
}

}  // namespace

bool PixelPathAvailable(PixelPath path) {
  switch (path) {
    case PixelPath::kScalar:
      return true;
#if QM_SIMD
    case PixelPath::kSse2:
      return true;  // every x86-64 processor has it
    case PixelPath::kAvx2:
      return ProcessorHasAvx2();
#endif
    default:
      return false;
  }
}

bool SelectPixelPath(PixelPath path) {
  if (!PixelPathAvailable(path)) return false;
  Active() = ActivePath{path, &RowsOf(path)};
  return true;
}

PixelPath ActivePixelPath() { return Active().path; }

const TPixelRows& ActivePixelRows() { return *Active().rows; }

}  // namespace qm
