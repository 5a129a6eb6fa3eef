#pragma once

// The shipped game on the headless platform, started from the laid-out program folder as the
// program starts it. Init needs a game file beside the binary (it makes the binary's folder
// current), so a game that does nothing starts the engine; then the program folder becomes
// current, the language file is read again from there and the shipped game file loads and
// starts in place of the stand-in. Frames run the engine's own frame step on a manual clock.
//
//   ShippedGame shipped;
//   if (!shipped.Start(program_folder)) ...;
//   shipped.RunUntilTop("GS_Main", ...);
//
// Header-only, so that benchmarks can use it as well as tests.

#include <cstdint>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "config_keys.h"
#include "engine/core/abstract_object.h"
#include "engine/objects/named_object.h"
#include "engine/options/app_folders.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/game.h"
#include "engine/runtime/startup.h"
#include "engine/storage/cipher.h"
#include "engine/text/language.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "puzzle/puzzle_classes.h"
#include "scripting/scripting_classes.h"
#include "shell/game/game.h"
#include "tests/support/scratch_folder.h"
#include "shell/profiles/user_profile_collection.h"
#include "shell/shell_classes.h"
#include "tests/engine/runtime/quiet_game.h"
#include "widgets/widget_classes.h"

namespace qm::testing {

// Starts the engine and then gives way to the shipped game.
class TStandInGame : public TNamedObject, public TQuietGame {};

class ShippedGame {
 public:
  static constexpr int kFrameMs = 16;

  ShippedGame() = default;
  ShippedGame(const ShippedGame&) = delete;
  ShippedGame& operator=(const ShippedGame&) = delete;
  ~ShippedGame() {
    if (engine_) engine_->Done();
  }

  // Every class the program registers, in the program's order, once.
  static void RegisterProgramClasses() {
    static const bool registered = [] {
      RegisterEngineClasses();
      RegisterWidgetClasses();
      RegisterShellClasses();
      RegisterScriptingClasses();
      RegisterPuzzleClasses();
      RegisterObjectClass<TStandInGame>("ShippedStandInGame");
      return true;
    }();
    (void)registered;
  }

  // False when the engine or the shipped game does not start. The sound library is the
  // headless platform's (silent) unless one is given.
  bool Start(const std::string& program_folder, std::shared_ptr<platform::ISoundBackend> sound = nullptr) {
    RegisterProgramClasses();
    headless_.sound = std::move(sound);
    // One file per process: test processes run side by side and would truncate a shared one.
    const std::filesystem::path stand_in =
        std::filesystem::path(GetAppFolder()) / ("shipped_stand_in_" + std::to_string(::getpid()) + ".ini");
    std::ofstream(stand_in, std::ios::binary)
        << EncryptToHexText(R"(<game name="stand-in" type="ShippedStandInGame"/>)", config::kEngineDataKey);
    engine_ = CreateObject<TEngine>();
    engine_->SetPlatform(headless_.Platform());
    const bool started = engine_->Init(stand_in.filename().string());
    std::error_code ignored;
    std::filesystem::remove(stand_in, ignored);
    if (!started) {
      engine_.reset();
      return false;
    }
    std::error_code failed;
    std::filesystem::current_path(program_folder, failed);
    if (failed) return false;
    SelectLanguage("");
    if (!engine_->LoadGame(kGameFileName) || !Game()) return false;
    engine_->SetActive(true);
    engine_->ApplyOptions();
    return true;
  }

  TEngine& Engine() { return *engine_; }
  std::shared_ptr<TGame> Game() const { return std::dynamic_pointer_cast<TGame>(engine_->GetGame()); }

  // The name of the screen on top; empty when none.
  std::string Top() const {
    const auto game = Game();
    return game && !game->GetScreenStack().empty() ? game->GetScreenStack().back()->GetName() : std::string();
  }
  // The top screen's window has finished its appearing effect.
  bool TopAtRest() const {
    const auto game = Game();
    if (!game || game->GetScreenStack().empty()) return false;
    const WidgetPtr window = game->GetScreenStack().back()->GetWindowWidget();
    return window && !window->GetProperty("applyingeffect").AsBool();
  }

  void Frame(int elapsed_ms = kFrameMs) {
    headless_.clock->Advance(static_cast<std::uint32_t>(elapsed_ms));
    engine_->FrameStep();
    ++frames_;
  }
  // Frames run since Start.
  int FramesRun() const { return frames_; }
  // Frames until `done` holds, at most `limit` of them; whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  bool UntilTopAtRest(const std::string& screen, int limit = 2000) {
    return FramesUntil([&] { return Top() == screen && TopAtRest(); }, limit);
  }

  void Message(std::uint32_t message, std::uintptr_t wparam = 0, std::intptr_t lparam = 0) {
    headless_.window->Inject({message, wparam, lparam});
    Frame();
  }
  void Click(int x, int y) {
    engine_->SetCursorPos({x, y});
    Frame();
    Message(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, platform::PackPoint(x, y));
    Message(platform::WM_LBUTTONUP, 0, platform::PackPoint(x, y));
  }

  // Through the logos (a click each) and the splash (its play button) to the main screen at
  // rest; false when it does not come. Without a current player one is made first, as the
  // main screen would otherwise ask for a name.
  bool ReachMainScreen() {
    if (const auto profiles = Game() ? Game()->GetUserProfiles() : nullptr; profiles && !profiles->GetCurrentProfile()) {
      profiles->AddProfile("Player");
      profiles->SetCurrentProfile("Player");
    }
    const std::string logos = "GS_Logos";
    for (int i = 0; i < 200 && (Top() == logos || Top().empty()); ++i) Click(512, 384);
    for (int i = 0; i < 400 && Top() != "GS_Main"; ++i) {
      Click(512, 688);
      Frame();
    }
    return UntilTopAtRest("GS_Main");
  }

 private:
  // Players' files and options go to a folder of the test's own, never the user's.
  ScratchFolder data_home_;
  EnvironmentGuard data_home_variable_{"XDG_DATA_HOME", data_home_.path()};
  platform::THeadless headless_;
  std::shared_ptr<TEngine> engine_;
  int frames_ = 0;
};

}  // namespace qm::testing
