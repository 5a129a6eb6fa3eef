/*
 * Keeps surfaces in the item list of the base collection and fetches them back as ISurface.
 */
#include "engine/surface/surface_collection.h"

namespace qm {

SurfacePtr TSurfaceCollection::GetSurface(const Variant& key) const {
  return Items().GetItemAs<ISurface>(key);
}

void TSurfaceCollection::AddSurface(const SurfacePtr& surface, std::string_view name) {
  if (surface) Items().Add(surface, false, -1, name);
}

}  // namespace qm
