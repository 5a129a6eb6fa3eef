#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/named_object.h"
#include "engine/objects/persist_object.h"
#include "engine/runtime/engine_interfaces.h"

namespace qm::testing {

// What the test games saw, kept outside the games: the engine drops them at Done.
struct TGameLog {
  struct TInput {
    std::uint32_t message;
    std::uintptr_t wparam;
    std::intptr_t lparam;
    friend bool operator==(const TInput&, const TInput&) = default;
  };
  int starts = 0;
  int shutdowns = 0;
  int loads = 0;
  int draws = 0;
  std::string loaded_colour;
  std::string loaded_greeting;  // "greeting" read as a language text
  std::vector<int> updates;
  std::vector<TInput> keys;
  std::vector<TInput> mice;  // wparam: keys; lparam: the point packed as in the message
  std::vector<bool> focus_changes;
  int close_queries = 0;
  bool agree_to_close = true;
  // Runs inside every Update, with the engine the game was started with.
  std::function<void(IEngine&, int elapsed_ms)> on_update;
  // Runs inside every Draw.
  std::function<void(const SurfacePtr&)> on_draw;

  static TGameLog& Current();
  static void Reset();
};

// The IGame side that every test game shares.
class TTestGameBehaviour : public virtual IGame {
 public:
  void Start(IEngine* engine) override;
  void Shutdown() override;
  void Update(int elapsed_ms) override;
  void Draw(const SurfacePtr& surface) override;
  bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  void FocusChanged(bool focused) override;
  bool CloseQuery() override;
  void SetOption(const std::string& name, const std::string& value) override;
  void UpdateFrame() override {}

 private:
  IEngine* engine_ = nullptr;
};

// "TestGame": loads its "colour" and "greeting" attributes from the game file.
class TTestGame : public TPersistObject, public TTestGameBehaviour {
 protected:
  void LoadData(const HierStoragePtr& storage) override;
};

// "TestGameWithoutStorage": a game that is not persistent.
class TTestGameWithoutStorage : public TNamedObject, public TTestGameBehaviour {};

// "TestNotAGame": a named object without IGame.
class TTestNotAGame : public TNamedObject {};

// "TestGameLoadThrows": fails while loading from the game file.
class TTestGameLoadThrows : public TTestGame {
 protected:
  void LoadData(const HierStoragePtr& storage) override;
};

// Registers the test classes once.
void RegisterTestGames();

// Writes the game file Name (enciphered with the engine's data key unless Plain) below the
// test binary's folder, the folder that Init makes current; the answer is its path from there.
std::string WriteGameFile(const std::string& name, const std::string& text, bool plain = false);

}  // namespace qm::testing
