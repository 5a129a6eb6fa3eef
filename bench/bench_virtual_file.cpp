// Reading files of a zip pack through the virtual file system: the run of reads from one pack
// that resource loading makes (the pack stays open as the last root).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <string>

#include "engine/vfs/virtual_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 500;

// A pack of kEntries small deflated files under a temporary folder; answers the folder.
fs::path MakePackFolder() {
  const fs::path folder = fs::temp_directory_path() / "qm_bench_virtual_file";
  fs::create_directories(folder / "data");
  zipFile zip = zipOpen64((folder / "data" / "ui.qpk").c_str(), APPEND_STATUS_CREATE);
  const std::string text(2000, 'x');
  for (int i = 0; i < kEntries; ++i) {
    zip_fileinfo info{};
    const std::string name = "images/picture_" + std::to_string(i) + ".png";
    zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return folder;
}

void BM_ReadPackEntries(benchmark::State& state) {
  const fs::path folder = MakePackFolder();
  const std::string root = folder.string() + "/data/ui/images/picture_";
  int i = 0;
  for (auto _ : state) {
    auto text = qm::ReadVirtualFile(root + std::to_string(i) + ".png");
    if (!text) state.SkipWithError("entry not found");
    benchmark::DoNotOptimize(text);
    i = (i + 1) % kEntries;
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_ReadPackEntries);

}  // namespace

BENCHMARK_MAIN();
