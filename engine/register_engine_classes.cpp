/*
 * Registers the surface, resource and sound classes, in that order, on the first call; later calls
 * do nothing.
 */
#include "engine/core/abstract_object.h"
#include "engine/resource/register_resource_classes.h"
#include "engine/sound/sound_definitions.h"
#include "engine/surface/surface_classes.h"

namespace qm {

void RegisterEngineClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the registrations, so a nested call returns at once.
  registered = true;
  RegisterSurfaceClasses();
  RegisterResourceClasses();
  RegisterSoundClasses();
}

}  // namespace qm
