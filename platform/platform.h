#pragma once

#include <memory>

#include "platform/audio/sound_backend.h"
#include "platform/clock.h"
#include "platform/desktop_launcher.h"
#include "platform/display.h"
#include "platform/window.h"

namespace qm::platform {

// The services the engine runs on, chosen at start-up: the desktop (SDL) or the headless
// backend of the tests.
struct TPlatform {
  std::shared_ptr<IWindow> window;
  std::shared_ptr<IDisplay> display;
  std::shared_ptr<IClock> clock;
  std::shared_ptr<TDesktopLauncher> launcher;
  // The sound library; none means a silent program.
  std::shared_ptr<ISoundBackend> sound;
};

// A window and display on SDL's video, the system clock, xdg-open and our mixer on an SDL
// audio device.
TPlatform CreateSdlPlatform();

}  // namespace qm::platform
