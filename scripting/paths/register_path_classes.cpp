/*
 * Ties the path classes to the type strings they are registered under, once however often it is
 * called.
 */
#include "scripting/paths/register_path_classes.h"

#include "engine/core/abstract_object.h"
#include "scripting/paths/arc_path.h"
#include "scripting/paths/bezier_path.h"
#include "scripting/paths/composite_paths.h"
#include "scripting/paths/segment_paths.h"

namespace qm {

void RegisterPathClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the registrations, so that a call made while they run would return at once too.
  registered = true;
  RegisterObjectClass<TSegmentPathFunction>("path_segment");
  RegisterObjectClass<TAccelerateSegmentPathFunction>("path_segment_accelerate");
  RegisterObjectClass<TArcPathFunction>("path_arc");
  RegisterObjectClass<TBezierPathFunction>("path_bezier");
  RegisterObjectClass<TCompositePathFunction>("path_composite");
  RegisterObjectClass<TArbitraryPathFunction>("path_arbitrary");
}

}  // namespace qm
