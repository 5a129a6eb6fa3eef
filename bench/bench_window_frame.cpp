// The program's frame on the desktop backend: the SDL window and display on an X server of
// its own (Xvfb; every benchmark is skipped without it). An idle frame (nothing dirty) should
// cost next to nothing; a frame that repaints the whole screen is what presenting costs; and
// the start: from building the platform to the first frame on the screen, with the memory the
// process holds then. The CPU figures are shares of one core: the program's (all its threads),
// the part of it outside the main thread (the sound device's thread, on SDL's dummy driver
// here), and the X server's, whose work the program causes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "config_keys.h"
#include "engine/objects/named_object.h"
#include "engine/runtime/engine.h"
#include "engine/storage/cipher.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "tests/engine/runtime/quiet_game.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The processor time (user and system) of a process or thread from its stat file, in seconds.
double CpuSecondsOf(const fs::path& stat_file) {
  std::ifstream stat(stat_file);
  const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto after_name = text.rfind(')');
  if (after_name == std::string::npos) return 0;
  std::istringstream fields(text.substr(after_name + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// An X server on a display it chooses itself (it names the display once it accepts
// clients); nothing when Xvfb cannot be started.
class TXvfb {
 public:
  TXvfb() {
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);  // dup2 leaves it open across exec
    std::string args[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                    args[5].data(), args[6].data(), args[7].data(), nullptr};
    pid_t pid = 0;
    const bool spawned = ::posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    std::string display;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (spawned && ::poll(&wait, 1, 5000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(ready[0]);
    if (!spawned) return;
    if (display.empty()) {
      Stop(pid);
      return;
    }
    pid_ = pid;
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
  }
  ~TXvfb() {
    if (pid_ != 0) Stop(pid_);
  }
  bool Running() const { return pid_ != 0; }
  double CpuSeconds() const { return CpuSecondsOf("/proc/" + std::to_string(pid_) + "/stat"); }

 private:
  static void Stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  pid_t pid_ = 0;
};

TXvfb* server = nullptr;

// The threads besides the main one: the sound device's, the window system's.
double OtherThreadsCpuSeconds() {
  double seconds = 0;
  for (const auto& task : fs::directory_iterator("/proc/self/task")) {
    if (task.path().filename() != std::to_string(::getpid())) seconds += CpuSecondsOf(task.path() / "stat");
  }
  return seconds;
}

double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A 1024 x 768 game that paints its whole screen when asked to draw, and marks the whole
// screen dirty every frame only when told to.
class TWindowBenchGame : public qm::TNamedObject, public qm::testing::TQuietGame {
 public:
  static inline bool repaint_every_frame = false;

  void Start(qm::IEngine* engine) override {
    engine_ = engine;
    engine_->SetOption("ScreenWidth", qm::Variant(std::string("1024")));
    engine_->SetOption("ScreenHeight", qm::Variant(std::string("768")));
  }
  void Update(int) override {
    if (repaint_every_frame && engine_ != nullptr) engine_->InvalidateRect({0, 0, 1024, 768});
  }
  void Draw(const qm::SurfacePtr& surface) override {
    ++frame_;
    for (int y = 0; y < surface->GetHeight(); ++y) {
      std::uint32_t* row = surface->GetScanLine(y);
      for (int x = 0; x < surface->GetWidth(); ++x) row[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 0x10203 + y + frame_);
    }
  }

 private:
  std::uint32_t frame_ = 0;
};

// The engine on the desktop platform, its window shown and its first frame presented.
std::shared_ptr<qm::TEngine> StartEngine() {
  static bool registered = false;
  if (!registered) {
    qm::RegisterEngineClasses();
    qm::RegisterObjectClass<TWindowBenchGame>("WindowBenchGame");
    const fs::path folder = fs::path(qm::platform::ExecutableFolder()) / "bench_games";
    fs::create_directories(folder);
    std::ofstream(folder / "window.ini") << qm::EncryptToHexText(R"(<game type="WindowBenchGame"/>)",
                                                                 qm::config::kEngineDataKey);
    registered = true;
  }
  auto engine = qm::CreateObject<qm::TEngine>();
  engine->SetPlatform(qm::platform::CreateSdlPlatform());
  if (!engine->Init("bench_games/window.ini")) return nullptr;
  engine->SetActive(true);
  if (!engine->ApplyOptions()) {
    engine->Done();
    return nullptr;
  }
  engine->FrameStep();
  return engine;
}

bool ServerReady(benchmark::State& state) {
  if (server != nullptr && server->Running()) return true;
  state.SkipWithError("skipped: Xvfb is missing or does not start");
  return false;
}

// Registered first: the first start in the process is the program's own start (libraries
// loaded, the server connected); the later ones show what a second window costs.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
  if (!ServerReady(state)) return;
  TWindowBenchGame::repaint_every_frame = false;
  bool first = true;
  const double resident_before = ResidentMiB();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const auto engine = StartEngine();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!engine) {
      state.SkipWithError("the engine did not start on the X server");
      return;
    }
    state.SetIterationTime(seconds);
    if (first) {
      state.counters["first_start_ms"] = seconds * 1e3;
      state.counters["resident_MiB"] = ResidentMiB();
      state.counters["resident_growth_MiB"] = ResidentMiB() - resident_before;
      first = false;
    }
    engine->Done();
  }
}
BENCHMARK(BM_WindowStartToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void RunFrames(benchmark::State& state, bool repaint) {
  if (!ServerReady(state)) return;
  TWindowBenchGame::repaint_every_frame = repaint;
  const auto engine = StartEngine();
  if (!engine) {
    state.SkipWithError("the engine did not start on the X server");
    return;
  }
  // The window settles first: its mapping and first exposure are not idle frames.
  for (int i = 0; i < 100; ++i) engine->FrameStep();
  const auto wall_start = std::chrono::steady_clock::now();
  const double cpu_start = ProcessCpuSeconds();
  const double server_start = server->CpuSeconds();
  const double others_start = OtherThreadsCpuSeconds();
  for (auto _ : state) engine->FrameStep();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
  state.counters["program_core_percent"] = 100.0 * (ProcessCpuSeconds() - cpu_start) / wall;
  state.counters["other_threads_core_percent"] = 100.0 * (OtherThreadsCpuSeconds() - others_start) / wall;
  state.counters["server_core_percent"] = 100.0 * (server->CpuSeconds() - server_start) / wall;
  engine->Done();
}

void BM_WindowIdleFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_WindowFrameRepaintingTheScreen(benchmark::State& state) { RunFrames(state, true); }

// Real time per frame is the 10 ms period; CPU time per frame is the program's own work.
BENCHMARK(BM_WindowIdleFrame)->Iterations(1000)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowFrameRepaintingTheScreen)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  TXvfb xvfb;
  server = &xvfb;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  server = nullptr;
  return 0;
}
