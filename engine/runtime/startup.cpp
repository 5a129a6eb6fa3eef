/*
 * Creates the engine, publishes it through GlobalEngine and runs the game on it. RunGame calls Run
 * and then Done only if CreateEngine returned an engine.
 */
#include "engine/runtime/startup.h"

#include <exception>

#include "engine/runtime/engine.h"

namespace qm {

std::shared_ptr<IEngineRunner>& GlobalEngine() {
  static std::shared_ptr<IEngineRunner> engine;
  return engine;
}

std::shared_ptr<IEngineRunner> CreateEngine(const platform::TPlatform& platform, const std::string& game_file) {
  std::shared_ptr<IEngineRunner> runner;
  try {
    auto engine = CreateObject<TEngine>();
    engine->SetPlatform(platform);
    runner = engine;
    // A failed Init is still followed by Done before the engine is released, and the caller gets
    // null.
    if (!runner->Init(game_file)) {
      runner->Done();
      runner.reset();
    }
  } catch (const std::exception&) {
    runner.reset();
  }
  GlobalEngine() = runner;
  return runner;
}

void RunGame(const platform::TPlatform& platform, const std::string& game_file) {
  try {
    if (std::shared_ptr<IEngineRunner> engine = CreateEngine(platform, game_file)) {
      engine->Run();
      engine->Done();
    }
  } catch (...) {
    // No message and no log: the program ends quietly.
  }
  // Clears the global reference on both the normal and the exception path, so it does not keep the
  // engine alive until static destruction.
  GlobalEngine().reset();
}

void RunProgram() { RunGame(platform::CreateSdlPlatform()); }

}  // namespace qm
