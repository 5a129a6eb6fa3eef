// The costs that player files and game documents pay on every load and save.
#include <benchmark/benchmark.h>

#include <string>

#include "config_keys.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"

namespace {

// Builds a flat document whose children all share one element name. For i = 1 the child has the
// name "level1" and 10 points.
std::string Document(int items) {
  std::string xml = "<levels>";
  for (int i = 0; i < items; ++i) {
    xml += "<level name=\"level" + std::to_string(i) + "\" points=\"" + std::to_string(i * 10) +
           "\" done=\"yes\"/>";
  }
  return xml + "</levels>";
}

// The argument is the length of the plain text, 65536 bytes. Both cipher benchmarks count plain
// bytes, not hex digits, so their rates can be compared.
void BM_EncipherHex(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
  qm::TCipher_Xtea cipher(qm::config::kProfilesKey);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cipher.Code(text, qm::kCipherEncrypt, qm::kFormatHex));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncipherHex)->Arg(64 << 10);

void BM_DecipherHex(benchmark::State& state) {
  qm::TCipher_Xtea cipher(qm::config::kProfilesKey);
  // The input is enciphered before the loop with the same key, so only deciphering is timed.
  const std::string hex = cipher.Code(std::string(static_cast<std::size_t>(state.range(0)), 'x'),
                                      qm::kCipherEncrypt, qm::kFormatHex);
  for (auto _ : state) {
    benchmark::DoNotOptimize(cipher.Code(hex, qm::kCipherDecrypt, qm::kFormatHex));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecipherHex)->Arg(64 << 10);

void BM_ParseDocument(benchmark::State& state) {
  const std::string xml = Document(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qm::LoadStorageFromText(xml));
  // Here the argument is a number of children, so the rate has to come from the length of the
  // text.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_ParseDocument)->Arg(1000);

// The loaders' loop: GetChildCount then GetChild for each index of one name.
void BM_ChildLoop(benchmark::State& state) {
  const auto storage = qm::LoadStorageFromText(Document(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // The count is asked for again in each pass, as part of the loop being measured.
    const int count = storage->GetChildCount("level");
    for (int i = 0; i < count; ++i) {
      benchmark::DoNotOptimize(storage->GetChild("level", i)->ReadValue("points", ""));
    }
  }
  // One item is one child found and read, 1000 in each pass.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChildLoop)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
