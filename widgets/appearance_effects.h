#pragma once

// Appearance effects: decorators that turn a snapshot of a group into the moving pictures of
// its coming into view or leaving it, and the named collection a group runs them from.

#include <memory>
#include <string_view>

#include "engine/objects/param_collection.h"
#include "engine/surface/surface.h"
#include "widgets/widget.h"

namespace qm {

// Effect states.
inline constexpr int kEffectNeverStarted = -1;
inline constexpr int kEffectRunning = 0;
inline constexpr int kEffectFinished = 1;

class IAppearanceEffect : public virtual IWidget {
 public:
  // Plays "sound_effect", hands Image on, keeps a copy of Params (nil keeps the previous
  // copy) and restarts: running until its clock reaches its duration.
  virtual void Start(const SurfacePtr& image, const ParamCollectionPtr& params) = 0;
  virtual int GetState() = 0;
  virtual void SetState(int value) = 0;
};
using AppearanceEffectPtr = std::shared_ptr<IAppearanceEffect>;

// The clock of a collection reached through this interface is the plain one: its own
// "time_rate" does not apply (AdvanceEffects).
class IAppearanceEffects : public virtual IWidget {
 public:
  virtual bool HasEffect(std::string_view name) = 0;
  // Stops the current effect; the child Name, when it is an effect, becomes current and
  // starts.
  virtual void StartEffect(std::string_view name, const SurfacePtr& image, const ParamCollectionPtr& params) = 0;
  virtual int GetState() = 0;
  // 1 hides, pauses and drops the current effect.
  virtual void SetState(int value) = 0;
  // One clock tick of Elapsed ms, not scaled by the collection's rate.
  virtual void AdvanceEffects(int elapsed_ms) = 0;
};
using AppearanceEffectsPtr = std::shared_ptr<IAppearanceEffects>;

}  // namespace qm
