#pragma once

// The quiet side of the games that test and benchmark programs start: each keeps the engine
// it was started with, ignores input and options, draws nothing and agrees to close, unless
// the game at hand says otherwise.

#include <cstdint>
#include <string>

#include "engine/runtime/game.h"

namespace qm::testing {

class TQuietGame : public virtual IGame {
 public:
  void Start(IEngine* engine) override { engine_ = engine; }
  void Shutdown() override { engine_ = nullptr; }
  void Update(int) override {}
  void Draw(const SurfacePtr&) override {}
  bool MouseMessage(std::uint32_t, const TPoint&, std::uintptr_t) override { return false; }
  bool KeyMessage(std::uint32_t, std::uintptr_t, std::intptr_t) override { return false; }
  void FocusChanged(bool) override {}
  bool CloseQuery() override { return true; }
  void SetOption(const std::string&, const std::string&) override {}
  void UpdateFrame() override {}

 protected:
  IEngine* engine_ = nullptr;
};

}  // namespace qm::testing
