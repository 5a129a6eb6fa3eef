// The interpretation overhead of function objects: a typical five-statement expression
// program run by the evaluator, against the same arithmetic written in C++.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "scripting/expression/expression_evaluator.h"
#include "scripting/expression/expression_parser.h"

namespace {

constexpr const char* kProgram =
    "t := time / period\n"
    "phase := t - trunc(t)\n"
    "x := x0 + amplitude * sin(2 * pi * phase)\n"
    "y := y0 + amplitude * cos(2 * pi * phase) * 0.5\n"
    "alpha := if(phase < 0.5, 510 * phase, 510 * (1 - phase))\n";

struct Cells {
  float time = 0, period = 1000, t = 0, phase = 0, x0 = 100, y0 = 50, amplitude = 20, x = 0,
        y = 0, alpha = 0;
};

void BM_EvalProgram(benchmark::State& state) {
  Cells c;
  const qm::ExpressionVariable variables[] = {
      {"time", &c.time}, {"period", &c.period}, {"t", &c.t},     {"phase", &c.phase},
      {"x0", &c.x0},     {"y0", &c.y0},         {"amplitude", &c.amplitude},
      {"x", &c.x},       {"y", &c.y},           {"alpha", &c.alpha}};
  qm::ExpressionEvaluator evaluator(*qm::CompileExpression(kProgram, variables));
  for (auto _ : state) {
    c.time += 10;
    evaluator.Run();
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_EvalProgram);

void BM_EvalProgramNative(benchmark::State& state) {
  Cells c;
  for (auto _ : state) {
    c.time += 10;
    benchmark::DoNotOptimize(c);
    c.t = static_cast<float>(static_cast<double>(c.time) / c.period);
    c.phase = static_cast<float>(c.t - std::trunc(static_cast<double>(c.t)));
    c.x = static_cast<float>(c.x0 + c.amplitude * std::sin(2 * std::numbers::pi * c.phase));
    c.y = static_cast<float>(c.y0 + c.amplitude * std::cos(2 * std::numbers::pi * c.phase) * 0.5);
    c.alpha = static_cast<float>(c.phase < 0.5 ? 510.0 * c.phase : 510.0 * (1 - c.phase));
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_EvalProgramNative);

}  // namespace

BENCHMARK_MAIN();
