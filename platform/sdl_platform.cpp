/*
 * Builds the desktop services, handing the window and the display one common TSdlVideo so that the
 * display draws into that window.
 */
#include "platform/audio/mixer.h"
#include "platform/platform.h"
#include "platform/sdl_display.h"
#include "platform/sdl_window.h"

namespace qm::platform {

TPlatform CreateSdlPlatform() {
  auto video = std::make_shared<TSdlVideo>();
  return {std::make_shared<TSdlWindow>(video), std::make_shared<TSdlDisplay>(video),
          std::make_shared<TSystemClock>(), std::make_shared<TDesktopLauncher>(), std::make_shared<Mixer>()};
}

}  // namespace qm::platform
