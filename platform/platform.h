#pragma once

#include <memory>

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
};

// A window and display on SDL's video, the system clock and xdg-open.
TPlatform CreateSdlPlatform();

}  // namespace qm::platform
