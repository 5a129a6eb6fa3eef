#pragma once

// What a widget asks of the group, decorator or screen that holds it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/named_object.h"
#include "engine/objects/param_collection.h"
#include "engine/runtime/engine_interfaces.h"
#include "engine/surface/rect.h"
#include "widgets/widget.h"

namespace qm {

class IWidgetOwner : public virtual INamedObject {
 public:
  // Nil at the end of the chain. The engine outlives every widget tree.
  virtual IEngine* GetEngine() = 0;
  virtual WindowPtr GetWindow() = 0;
  // The first owner up the chain that handles events; nil when none does.
  virtual EventHandlerPtr GetEventHandler() = 0;
  // A screen point in the space of the owner's children.
  virtual TPoint ScreenToLocal(const TPoint& point) = 0;
  // A new widget from the factory Name of this owner or, failing that, of an owner above;
  // nil when none makes one. The caller adds it somewhere.
  virtual WidgetPtr CreateWidgetFromFactory(std::string_view name,
                                            const ParamCollectionPtr& params) = 0;
  // Resolved as the owner widget's own FindWidget (the screen: from its root widget).
  virtual WidgetPtr FindWidget(std::string_view path) = 0;
  virtual std::string GetFullName() = 0;
  // A screen-surface rectangle to repaint, passed up to the engine.
  virtual void InvalidateRect(const TRect& rect) = 0;
};

}  // namespace qm
