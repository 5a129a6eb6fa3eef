// Lookups of the named collections, which later run in per-frame paths.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/collections.h"
#include "engine/core/crc32.h"

namespace {

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("widget_name_" + std::to_string(i));
  return names;
}

qm::TInterfaceCollection Filled(const std::vector<std::string>& names) {
  qm::TInterfaceCollection collection;
  for (const std::string& name : names) {
    collection.Add(std::make_shared<qm::IInterface>(), false, -1, name);
  }
  return collection;
}

void BM_LookupByName(benchmark::State& state) {
  const auto names = Names(static_cast<int>(state.range(0)));
  const auto collection = Filled(names);
  std::size_t i = 0;
  // The index walks through the names in insertion order and wraps round, so successive lookups
  // ask for different items: with 16 names it goes from 0 to 15, then back to 0.
  for (auto _ : state) {
    benchmark::DoNotOptimize(collection.GetItemByName(names[i]));
    i = (i + 1) % names.size();
  }
}
BENCHMARK(BM_LookupByName)->Arg(16)->Arg(1024);

void BM_LookupByHash(benchmark::State& state) {
  const auto names = Names(static_cast<int>(state.range(0)));
  const auto collection = Filled(names);
  std::vector<std::uint32_t> keys;
  // Hashing happens before the timed loop, so this run shows the lookup alone; keys[i] is the key
  // of names[i].
  for (const auto& name : names) keys.push_back(qm::NameKey(name));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(collection.GetItemByHash(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_LookupByHash)->Arg(16)->Arg(1024);

void BM_LookupByVariantName(benchmark::State& state) {
  const auto names = Names(static_cast<int>(state.range(0)));
  const auto collection = Filled(names);
  // The variants are built up front, so turning strings into variants is not part of the measured
  // time.
  std::vector<qm::Variant> keys(names.begin(), names.end());
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(collection.GetItem(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_LookupByVariantName)->Arg(16)->Arg(1024);

void BM_AppendThenClear(benchmark::State& state) {
  const auto names = Names(static_cast<int>(state.range(0)));
  // One collection serves the whole run. Clear ends each iteration, so the next one starts adding
  // to an empty collection again.
  qm::TPointerCollection collection;
  for (auto _ : state) {
    for (const std::string& name : names) collection.Add(nullptr, false, -1, name);
    collection.Clear();
  }
  // An iteration adds as many items as the argument says, so the reported rate is per added item,
  // with its share of Clear included.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendThenClear)->Arg(16)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
