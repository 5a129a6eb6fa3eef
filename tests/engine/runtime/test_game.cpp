/*
 * Supplies games that record what the engine does to them, and the game files it loads them from.
 * The calls of every game go into the one log behind TGameLog::Current, which outlives the games,
 * and hooks in that log let a test act from inside Update and Draw. A test resets the log,
 * registers the classes and writes a game file before it starts the engine.
 */
#include "tests/engine/runtime/test_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "config_keys.h"
#include "engine/core/abstract_object.h"
#include "engine/objects/storage_values.h"
#include "engine/storage/cipher.h"
#include "platform/messages.h"

namespace qm::testing {

TGameLog& TGameLog::Current() {
  static TGameLog log;
  return log;
}

// Assigns over the same object, so references to the log stay valid. The hooks are cleared too,
// and agree_to_close returns to true.
void TGameLog::Reset() { Current() = TGameLog{}; }

void TTestGameBehaviour::Start(IEngine* engine) {
  engine_ = engine;
  ++TGameLog::Current().starts;
}

void TTestGameBehaviour::Shutdown() {
  engine_ = nullptr;
  ++TGameLog::Current().shutdowns;
}

void TTestGameBehaviour::Update(int elapsed_ms) {
  TGameLog& log = TGameLog::Current();
  // Recorded before the hook runs, so the hook finds its own update already in the log.
  log.updates.push_back(elapsed_ms);
  // Between Shutdown and the next Start there is no engine to pass, so the hook is skipped while
  // the update still counts.
  if (log.on_update && engine_ != nullptr) log.on_update(*engine_, elapsed_ms);
}

void TTestGameBehaviour::Draw(const SurfacePtr& surface) {
  TGameLog& log = TGameLog::Current();
  ++log.draws;
  if (log.on_draw) log.on_draw(surface);
}

bool TTestGameBehaviour::MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) {
  TGameLog::Current().mice.push_back({message, keys, platform::PackPoint(point.X, point.Y)});
  return true;
}

bool TTestGameBehaviour::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) {
  TGameLog::Current().keys.push_back({message, wparam, lparam});
  // Only wparam is looked at, so any key message carrying 0x75 is recorded but answered as
  // unhandled, whatever its kind.
  return wparam != 'u';  // the character "u" stays unhandled
}

void TTestGameBehaviour::FocusChanged(bool focused) { TGameLog::Current().focus_changes.push_back(focused); }

bool TTestGameBehaviour::CloseQuery() {
  ++TGameLog::Current().close_queries;
  return TGameLog::Current().agree_to_close;
}

void TTestGameBehaviour::SetOption(const std::string& name, const std::string& value) {
  // Options are passed on to the engine as text; without an engine they are dropped.
  if (engine_ != nullptr) engine_->SetOption(name, Variant(value));
}

void TTestGame::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  ++TGameLog::Current().loads;
  TGameLog::Current().loaded_colour = storage->ReadValue("colour", "");
  TGameLog::Current().loaded_greeting = ReadStorageText(storage, "greeting", "");
}

// Throws before the base class runs, so the log counts no load.
void TTestGameLoadThrows::LoadData(const HierStoragePtr&) { throw std::runtime_error("damaged game"); }

void RegisterTestGames() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterEngineClasses();
  RegisterObjectClass<TTestGame>("TestGame");
  RegisterObjectClass<TTestGameWithoutStorage>("TestGameWithoutStorage");
  RegisterObjectClass<TTestNotAGame>("TestNotAGame");
  RegisterObjectClass<TTestGameLoadThrows>("TestGameLoadThrows");
}

// Must be called from a running test, whose names form the folder: test "Loads" of suite "Engine"
// with "a.ini" gives "engine_games/Engine.Loads/a.ini".
std::string WriteGameFile(const std::string& name, const std::string& text, bool plain) {
  // A folder per test: CTest runs the tests side by side.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string relative = std::string("engine_games/") + test->test_suite_name() + "." + test->name();
  const std::filesystem::path folder = std::filesystem::path(QM_TEST_BINARY_DIR) / relative;
  std::filesystem::create_directories(folder);
  // The unnamed stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(folder / name, std::ios::binary) << (plain ? text : EncryptToHexText(text, config::kEngineDataKey));
  return relative + "/" + name;
}

}  // namespace qm::testing
