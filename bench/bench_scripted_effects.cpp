// The cost of the scripted effects on top of what they run: one update of a function
// particle system with 1000 particles against its "Update" function calculated 1000 times on
// prepared cells, and the clock pass of 50 running state scenarios against 50 plain groups
// holding the same children.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "bench/bench_widget_owner.h"
#include "engine/core/abstract_object.h"
#include "engine/objects/named_object.h"
#include "engine/objects/persistent_io.h"
#include "engine/storage/xml_storage.h"
#include "scripting/particles/function_particle_system.h"
#include "scripting/scenarios/state_scenario.h"
#include "scripting/scripting_classes.h"
#include "widgets/widget_classes.h"
#include "widgets/widget_owner.h"

namespace {

// The top of a tree with nothing behind it: no engine, window or screen.
class TBareOwner : public bench_support::TBareOwner {
 public:
  std::string GetFullName() override { return ""; }
};

// Type names in kSparks, such as "function_eval", can become objects only once their classes are
// registered. The library may call a benchmark function several times while it settles the
// iteration count, so these calls repeat within one process.
void RegisterAll() {
  qm::RegisterEngineClasses();
  qm::RegisterWidgetClasses();
  qm::RegisterScriptingClasses();
}

// Gives null when the text does not parse, and also when the object built from it is not an
// IWidget.
qm::WidgetPtr WidgetFromXml(std::string_view xml) {
  auto storage = std::make_shared<qm::TXMLStorage>();
  if (!storage->LoadFromText(xml)) return nullptr;
  return std::dynamic_pointer_cast<qm::IWidget>(qm::CreateObjectFromStorage(storage));
}

// Particles drift and fade; none dies while the benchmark runs.
constexpr const char* kSparks = R"(<widget type="function_particle_system" name="sparks" visible="yes"
    init_creation_count="1000" delta_step="-1">
  <paramspace><paramdefs>
    <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
    <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="picture" col="0" row="3" static="yes"/>
    <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
    <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
    <paramdef name="age" col="1" row="0" static="yes"/><paramdef name="x0" col="1" row="1" static="yes"/>
    <paramdef name="y0" col="1" row="2" static="yes"/><paramdef name="speed" col="1" row="3" static="yes"/>
  </paramdefs></paramspace>
  <function type="function_complex"><paramspace><paramdefs>
      <paramdef name="clock" col="1" row="0" static="yes"/>
    </paramdefs></paramspace><functions>
    <function type="function_eval" name="Create"><paramspace><paramdefs>
        <paramdef name="o_age" col="0" row="0" static="yes"/><paramdef name="o_x0" col="0" row="1" static="yes"/>
        <paramdef name="o_y0" col="0" row="2" static="yes"/><paramdef name="o_speed" col="0" row="3" static="yes"/>
        <paramdef name="index" col="1" row="0" static="yes"/>
      </paramdefs></paramspace><expression>o_age := 0
o_x0 := random_int(640)
o_y0 := random_int(480)
o_speed := 20 + random_int(40)</expression></function>
    <function type="function_eval" name="Update"><paramspace><paramdefs>
        <paramdef name="dead" col="0" row="0" static="yes"/><paramdef name="x" col="0" row="1" static="yes"/>
        <paramdef name="y" col="0" row="2" static="yes"/><paramdef name="picture" col="0" row="3" static="yes"/>
        <paramdef name="red" col="0" row="4" static="yes"/><paramdef name="green" col="0" row="5" static="yes"/>
        <paramdef name="blue" col="0" row="6" static="yes"/><paramdef name="alpha" col="0" row="7" static="yes"/>
        <paramdef name="age" col="1" row="0" static="yes"/><paramdef name="x0" col="1" row="1" static="yes"/>
        <paramdef name="y0" col="1" row="2" static="yes"/><paramdef name="speed" col="1" row="3" static="yes"/>
        <paramdef name="t" col="2" row="0" static="yes"/>
      </paramdefs></paramspace><expression>t := age / 1000
x := x0 + speed * t
y := y0 - speed * t + 40 * t * t
alpha := max(0, 255 - t)
red := 255
green := 200 - t
blue := 64</expression></function>
  </functions></function>
  <widgets><widget type="group_widget" name="dot"/></widgets>
</widget>)";

// Times a clock step of 10 and the dirty pass after it. BM_UpdateFunctionAlone runs the same
// "Update" expression as often without the system around it, so the difference between the two
// times is what the system adds.
void BM_FunctionParticleSystemUpdate(benchmark::State& state) {
  RegisterAll();
  const auto owner = qm::CreateObject<TBareOwner>();
  const auto system = std::dynamic_pointer_cast<qm::TFunctionParticleSystem>(WidgetFromXml(kSparks));
  system->SetOwner(owner);
  // The zero step comes before the timed loop, which keeps the making of the 1000 particles out of
  // the measurement.
  system->AdvanceTimeScaled(0);  // the burst
  for (auto _ : state) {
    system->AdvanceTimeScaled(10);
    system->UpdateFrame(false, false);
  }
  // Read after the loop: a figure other than 1000 would mean that the comparison with 1000 bare
  // calculations no longer holds.
  state.counters["particles"] = static_cast<double>(system->Particles().size());
}
BENCHMARK(BM_FunctionParticleSystemUpdate)->Unit(benchmark::kMicrosecond);

// The system is built only to obtain its parsed function and is never stepped, so no particle work
// enters this time.
void BM_UpdateFunctionAlone(benchmark::State& state) {
  RegisterAll();
  const auto owner = qm::CreateObject<TBareOwner>();
  const auto system = std::dynamic_pointer_cast<qm::TFunctionParticleSystem>(WidgetFromXml(kSparks));
  system->SetOwner(owner);
  const qm::FunctionPtr update = system->GetParticleFunction()->GetChildren()->FindByName("Update");
  // Input numbers follow the rows of column 1 in the "Update" cells: 0 is age, 1 is x0, 2 is y0, 3
  // is speed. With age at 2000, t is 2, x is 100 + 30 * 2 = 160 and y is 100 - 60 + 160 = 200.
  update->SetInput(1, 100);
  update->SetInput(2, 100);
  update->SetInput(3, 30);
  float age = 0;
  for (auto _ : state) {
    // Age moves by the same 10 as the system's clock step. The inputs are not set again in the
    // inner loop, so that loop times the calculation alone.
    age += 10;
    update->SetInput(0, age);
    for (int i = 0; i < 1000; ++i) update->Calculate();
  }
}
BENCHMARK(BM_UpdateFunctionAlone)->Unit(benchmark::kMicrosecond);

// A sequence that never ends: a timed state that fades, entered again and again.
class TLoopingScenario : public qm::TStateScenario {
 public:
  void Initialize() override {
    TStateScenario::Initialize();
    // The condition of "enter" is always true, so it only leads on to "fade".
    AddState("enter", "fade", nullptr, Member(&TLoopingScenario::AlwaysTrue), nullptr, nullptr);
    // The state names itself as its successor: when the timer runs out it is entered anew, and
    // EnterFade starts the timer again.
    AddState("fade", "fade", Member(&TLoopingScenario::EnterFade), Member(&TLoopingScenario::TimerElapsed), nullptr,
             Member(&TLoopingScenario::UpdateFade));
  }
  int level = 0;

 private:
  void EnterFade(qm::TState&) { StartTimer(1000); }
  // Multiplying before dividing keeps the fraction: halfway through, 500 * 255 / 1000 gives 127,
  // whereas 500 / 1000 in whole numbers would give 0.
  void UpdateFade(qm::TState&, int) { level = TimeInState() * 255 / TimerDuration(); }
};

// With 4 children in each of 50 groups, a pass covers 251 widgets, counting the groups and the
// root.
constexpr int kScenarios = 50;
constexpr int kChildrenEach = 4;

// The children are plain groups whatever type the parent has, so they weigh the same in both
// benchmarks.
void FillWithChildren(const qm::WidgetPtr& group, int index) {
  group->SetName("g" + std::to_string(index));
  group->SetVisible(true);
  for (int c = 0; c < kChildrenEach; ++c) {
    const auto child = qm::CreateObject<qm::TVisualGroupWidget>();
    child->SetName("c" + std::to_string(c));
    child->SetVisible(true);
    group->GetChildren()->AddWidget(child);
  }
}

// Group is the only difference between the two trees, so the gap between their times is the cost
// of running the states.
template <class Group>
void RunClockPass(benchmark::State& state) {
  RegisterAll();
  const auto owner = qm::CreateObject<TBareOwner>();
  const auto root = qm::CreateObject<qm::TVisualGroupWidget>();
  root->SetVisible(true);
  root->SetOwner(owner);
  for (int i = 0; i < kScenarios; ++i) {
    const auto group = qm::CreateObject<Group>();
    FillWithChildren(group, i);
    root->GetChildren()->AddWidget(group);
  }
  for (auto _ : state) {
    // At 10 a pass, a timer of 1000 runs out about once in 100 passes, so most passes time a
    // running fade and few a change of state.
    root->AdvanceTimeScaled(10);
    root->UpdateFrame(false, false);
  }
}

void BM_StateScenariosClockPass(benchmark::State& state) { RunClockPass<TLoopingScenario>(state); }
BENCHMARK(BM_StateScenariosClockPass)->Unit(benchmark::kMicrosecond);

void BM_PlainGroupsClockPass(benchmark::State& state) { RunClockPass<qm::TVisualGroupWidget>(state); }
BENCHMARK(BM_PlainGroupsClockPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
