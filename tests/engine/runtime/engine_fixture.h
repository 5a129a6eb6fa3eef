#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/runtime/engine.h"
#include "platform/headless.h"
#include "tests/engine/runtime/test_game.h"

namespace qm::testing {

inline constexpr char kTestGameXml[] = R"(<game name="test" type="TestGame" colour="teal"/>)";

// An engine on the headless platform with a test game.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestGames();
    TGameLog::Reset();
  }
  void TearDown() override {
    if (engine_) engine_->Done();
  }

  // Init with the game file Text (written as Name); the engine stays for the test.
  bool Init(const std::string& text = kTestGameXml, const std::string& name = "game.ini") {
    engine_ = CreateObject<TEngine>();
    engine_->SetPlatform(headless_.Platform());
    return engine_->Init(WriteGameFile(name, text));
  }
  // What Run does before its loop.
  void Begin() {
    engine_->SetActive(true);
    engine_->ApplyOptions();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine_->FrameStep();
  }
  void Message(std::uint32_t message, std::uintptr_t wparam = 0, std::intptr_t lparam = 0) {
    headless_.window->Inject({message, wparam, lparam});
    engine_->FrameStep();
  }
  void SetOptions(std::initializer_list<std::pair<const char*, const char*>> options) {
    for (const auto& [name, value] : options) engine_->SetOption(name, Variant(std::string(value)));
  }

  platform::THeadless headless_;
  std::shared_ptr<TEngine> engine_;
};

}  // namespace qm::testing
