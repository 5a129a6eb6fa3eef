// The start of the shipped game, headless, until the main screen shows: the engine, the game
// file and every screen, the "synch" resources, the logos stepped by a click each, the splash
// while the "asynch" pictures, sounds and music load, its play button, and the main screen's
// appearing, every frame drawn. Against it: reading, deciphering and parsing the same XML
// files (the game file, the screens, the resource definitions, the language file) alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config_keys.h"
#include "engine/storage/cipher.h"
#include "engine/storage/xml_storage.h"
#include "tests/support/shipped_game.h"

namespace {

namespace fs = std::filesystem;

struct TContentFile {
  fs::path path;
  bool enciphered;
};

std::vector<TContentFile> ContentFiles() {
  const fs::path folder(QM_SHIPPED_FOLDER);
  std::vector<TContentFile> files = {{folder / "data/ini/Quillamore.ini", true}, {folder / "lang/default.lng", false}};
  for (const char* sub : {"data/screens", "data/resources"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / sub)) files.push_back({entry.path(), true});
  }
  return files;
}

void BM_StartToMainScreen(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    auto shipped = std::make_unique<qm::testing::ShippedGame>();
    if (!shipped->Start(QM_SHIPPED_FOLDER) || !shipped->ReachMainScreen()) {
      state.SkipWithError("the main screen never showed");
      break;
    }
    frames = shipped->FramesRun();
    state.PauseTiming();
    shipped.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToMainScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadDecipherParseContentAlone(benchmark::State& state) {
  const std::vector<TContentFile> files = ContentFiles();
  std::int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const TContentFile& file : files) {
      std::ifstream in(file.path, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      const std::string raw = text.str();
      bytes += static_cast<std::int64_t>(raw.size());
      const qm::HierStoragePtr root =
          qm::LoadStorageFromText(file.enciphered ? qm::DecryptHexText(raw, qm::config::kEngineDataKey) : raw);
      benchmark::DoNotOptimize(root);
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadDecipherParseContentAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
