#pragma once

#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/collection.h"
#include "engine/surface/surface.h"

namespace qm {

// A named list of surfaces (the frame images of particle systems).
class ISurfaceCollection : public virtual ICollection {
 public:
  // By index or by name; nil when there is no such surface.
  virtual SurfacePtr GetSurface(const Variant& key) const = 0;
  // Adds a non-nil surface under Name; nil and a name already present add nothing.
  virtual void AddSurface(const SurfacePtr& surface, std::string_view name) = 0;
};

class TSurfaceCollection : public TCollection, public virtual ISurfaceCollection {
 public:
  SurfacePtr GetSurface(const Variant& key) const override;
  void AddSurface(const SurfacePtr& surface, std::string_view name) override;
};

}  // namespace qm
