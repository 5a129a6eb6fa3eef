#pragma once

#include <memory>
#include <string>

#include "engine/runtime/engine_interfaces.h"
#include "platform/platform.h"

namespace qm {

// The game file that Init loads, a virtual-file-system path.
inline constexpr char kGameFileName[] = "data\\ini\\Quillamore.ini";

// The engine while it runs; cleared when the program ends.
std::shared_ptr<IEngineRunner>& GlobalEngine();

// Builds the engine on Platform and initialises it with GameFile; a failed Init is finished
// at once and gives no engine. The answer is also kept as the global engine.
std::shared_ptr<IEngineRunner> CreateEngine(const platform::TPlatform& platform, const std::string& game_file);

// CreateEngine, then Run and Done; every exception ends it silently.
void RunGame(const platform::TPlatform& platform, const std::string& game_file = kGameFileName);

// The program's entry routine: the game on the desktop. The program takes no options.
void RunProgram();

}  // namespace qm
