// Property reads and writes of parameter-backed objects, the per-frame path of animations.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/objects/param_collection.h"
#include "engine/objects/params_property_object.h"

namespace {

// Builds objects with properties property_0, property_1 and so on, holding 0, 0.5, 1 and up, and
// times one access per iteration. The object is made before the loop, so creating its properties
// is not measured.
std::shared_ptr<qm::TParamsPropertyObject> MakeObject(int params) {
  auto object = qm::CreateObject<qm::TParamsPropertyObject>();
  for (int i = 0; i < params; ++i) object->SetProperty("property_" + std::to_string(i), i * 0.5);
  return object;
}

void BM_GetProperty(benchmark::State& state) {
  const auto object = MakeObject(static_cast<int>(state.range(0)));
  qm::IPropertyObject& properties = *object;
  for (auto _ : state) benchmark::DoNotOptimize(properties.GetProperty("property_3"));
}
// property_3 exists with 8 and with 64 properties, so the two figures show how the cost of a read
// depends on their number.
BENCHMARK(BM_GetProperty)->Arg(8)->Arg(64);

void BM_GetPropertyDefMissing(benchmark::State& state) {
  const auto object = MakeObject(8);
  qm::IPropertyObject& properties = *object;
  const qm::Variant fallback(1.0);
  // The object has only property_0 to property_7, so this lookup misses each time.
  for (auto _ : state) benchmark::DoNotOptimize(properties.GetPropertyDef("alpha", fallback));
}
BENCHMARK(BM_GetPropertyDefMissing);

void BM_SetPropertyExisting(benchmark::State& state) {
  const auto object = MakeObject(8);
  qm::IPropertyObject& properties = *object;
  double value = 0;
  for (auto _ : state) {
    properties.SetProperty("property_3", value);
    // Each write brings a new value, not a repeat of the stored one.
    value += 1.0;
  }
}
BENCHMARK(BM_SetPropertyExisting);

void BM_GetParamValue(benchmark::State& state) {
  const auto object = MakeObject(8);
  // Fetched once, so the loop times the collection's own lookup without the property object in
  // front.
  const qm::ParamCollectionPtr params = object->GetProperties();
  const qm::Variant fallback;
  for (auto _ : state) benchmark::DoNotOptimize(params->GetParamValue("property_5", fallback));
}
BENCHMARK(BM_GetParamValue);

}  // namespace

BENCHMARK_MAIN();
