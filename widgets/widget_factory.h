#pragma once

// Named widget templates with "%name%" macros, kept by groups under "widgetfactories".

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/collection.h"
#include "engine/objects/named_object.h"
#include "engine/objects/param_collection.h"
#include "widgets/widget.h"

namespace qm {

class IWidgetFactory : public virtual INamedObject {
 public:
  virtual std::string GetWidgetString() = 0;
  virtual void SetWidgetString(std::string_view text) = 0;
  // The template with every "%name%" of Params replaced by its value (XML-escaped).
  virtual std::string ExpandTemplateMacros(const ParamCollectionPtr& params) = 0;
  // A new, unattached, unstored widget; nil when the template gives none.
  virtual WidgetPtr CreateWidgetFromTemplate(const ParamCollectionPtr& params) = 0;
};
using WidgetFactoryPtr = std::shared_ptr<IWidgetFactory>;

class IWidgetFactoryCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual WidgetFactoryPtr GetFactory(const Variant& key) const = 0;
  // Under the factory's name; nil is ignored and a taken name is refused.
  virtual void AddFactory(const WidgetFactoryPtr& factory) = 0;
};
using WidgetFactoryCollectionPtr = std::shared_ptr<IWidgetFactoryCollection>;

}  // namespace qm
