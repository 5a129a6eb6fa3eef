/*
 * Registers two surface classes with the object system under fixed names.
 */
#include "engine/core/abstract_object.h"
#include "engine/surface/surface.h"
#include "engine/surface/surface_classes.h"
#include "engine/surface/surface_collection.h"

namespace qm {

void RegisterSurfaceClasses() {
  // Keeps repeated calls from registering the classes again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterObjectClass<TSurface>("Surface");
  RegisterObjectClass<TSurfaceCollection>("SurfaceCollection");
}

}  // namespace qm
