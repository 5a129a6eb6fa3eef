// The interpretation overhead of function objects: Calculate of a typical five-statement
// expression program and of a linear segment, each against the same arithmetic in C++.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "scripting/functions/eval_function.h"
#include "scripting/scripting_classes.h"

namespace {

// Pairs each function object with a native loop that does the same float arithmetic. The objects
// are filled through their parameter space, bound and then calculated; all of this setup stays
// outside the timed loops. Inside a loop the time input moves on by 10 before each calculation, so
// no two neighbouring iterations work on the same input. In AddParamDef the number after the group
// is the index that SetInput or GetOutput takes later.
constexpr const char* kProgram =
    "t := time / period\n"
    "phase := t - trunc(t)\n"
    "x := x0 + amplitude * sin(2 * pi * phase)\n"
    "y := y0 + amplitude * cos(2 * pi * phase) * 0.5\n"
    "alpha := if(phase < 0.5, 510 * phase, 510 * (1 - phase))\n";

void BM_EvalFunction(benchmark::State& state) {
  auto function = qm::CreateObject<qm::TEvalFunction>();
  const qm::ParamSpacePtr space = function->GetParamSpace();
  space->AddParamDef("x", 0, 0, true, "", 0);
  space->AddParamDef("y", 0, 1, true, "", 0);
  space->AddParamDef("alpha", 0, 2, true, "", 0);
  space->AddParamDef("time", 1, 0, true, "", 0);
  space->AddParamDef("period", 2, 0, true, "", 1000);
  space->AddParamDef("x0", 2, 1, true, "", 100);
  space->AddParamDef("y0", 2, 2, true, "", 50);
  space->AddParamDef("amplitude", 2, 3, true, "", 20);
  // The program's two intermediate results get cells of their own in group 3, apart from the
  // outputs in group 0 and the input in group 1.
  space->AddParamDef("t", 3, 0, true, "", 0);
  space->AddParamDef("phase", 3, 1, true, "", 0);
  function->SetExpression(kProgram);
  qm::IFunction& f = *function;
  f.Bind(nullptr);
  float time = 0;
  for (auto _ : state) {
    time += 10;
    f.SetInput(0, time);
    f.Calculate();
    benchmark::DoNotOptimize(f.GetOutput(2));
  }
}
BENCHMARK(BM_EvalFunction);

struct NativeCells {
  float time = 0, period = 1000, t = 0, phase = 0, x0 = 100, y0 = 50, amplitude = 20, x = 0,
        y = 0, alpha = 0;
};

// With time 250 and period 1000, t and phase are 0.25, x is 100 + 20 * sin(pi / 2) = 120, y is 50
// and alpha is 510 * 0.25 = 127.5.
void BM_EvalFunctionNative(benchmark::State& state) {
  NativeCells c;
  for (auto _ : state) {
    c.time += 10;
    // Makes the compiler assume the cells were read and changed here; otherwise it could fold
    // period, x0 and the other constants into the arithmetic.
    benchmark::DoNotOptimize(c);
    c.t = static_cast<float>(static_cast<double>(c.time) / c.period);
    c.phase = static_cast<float>(c.t - std::trunc(static_cast<double>(c.t)));
    c.x = static_cast<float>(c.x0 + c.amplitude * std::sin(2 * std::numbers::pi * c.phase));
    c.y = static_cast<float>(c.y0 + c.amplitude * std::cos(2 * std::numbers::pi * c.phase) * 0.5);
    c.alpha = static_cast<float>(c.phase < 0.5 ? 510.0 * c.phase : 510.0 * (1 - c.phase));
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_EvalFunctionNative);

// One channel c0 + (c1 - c0) x c2 / c3: a value moving from 10 to 250 over 1000 ms.
void BM_LinearSegment(benchmark::State& state) {
  qm::RegisterScriptingClasses();
  auto function = std::dynamic_pointer_cast<qm::IFunction>(
      qm::CreateRegisteredObject("function_linear_segment"));
  const qm::ParamSpacePtr space = function->GetParamSpace();
  space->AddParamDef("value", 0, 0, true, "", 0);
  space->AddParamDef("from", 1, 0, true, "", 10);
  space->AddParamDef("to", 1, 1, true, "", 250);
  space->AddParamDef("time", 1, 2, true, "", 0);
  space->AddParamDef("duration", 1, 3, true, "", 1000);
  function->Bind(nullptr);
  float time = 0;
  for (auto _ : state) {
    time += 10;
    function->SetInput(2, time);
    function->Calculate();
    benchmark::DoNotOptimize(function->GetOutput(0));
  }
}
BENCHMARK(BM_LinearSegment);

void BM_LinearSegmentNative(benchmark::State& state) {
  // The cells are value, from, to, time and duration. At time 500 the result is 10 + 240 * 500 /
  // 1000 = 130; a zero duration would leave the value as it was.
  float cells[5] = {0, 10, 250, 0, 1000};
  for (auto _ : state) {
    cells[3] += 10;
    benchmark::DoNotOptimize(cells);
    const double from = cells[1], to = cells[2], time = cells[3], duration = cells[4];
    if (duration != 0) cells[0] = static_cast<float>(from + (to - from) * time / duration);
    benchmark::DoNotOptimize(cells[0]);
  }
}
BENCHMARK(BM_LinearSegmentNative);

}  // namespace

BENCHMARK_MAIN();
