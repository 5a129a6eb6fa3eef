#pragma once

#include <cstdint>
#include <string>

#include "engine/core/abstract_object.h"
#include "engine/surface/rect.h"
#include "engine/surface/surface.h"

namespace qm {

class IEngine;

// What the engine calls on the game object. Messages keep their window-message codes; the
// game answers true when it handled one.
class IGame : public virtual IInterface {
 public:
  // The engine outlives the game it drives, so the game keeps a plain pointer.
  virtual void Start(IEngine* engine) = 0;
  virtual void Shutdown() = 0;
  virtual void Update(int elapsed_ms) = 0;
  virtual void Draw(const SurfacePtr& surface) = 0;
  virtual bool MouseMessage(std::uint32_t message, const TPoint& point, std::uintptr_t keys) = 0;
  virtual bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) = 0;
  virtual void FocusChanged(bool focused) = 0;
  virtual bool CloseQuery() = 0;
  virtual void SetOption(const std::string& name, const std::string& value) = 0;
  virtual void UpdateFrame() = 0;
};

using GamePtr = std::shared_ptr<IGame>;

}  // namespace qm
