#pragma once

// Widget factories: named XML templates of one widget, instantiated with a parameter set.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "widgets/widget_factory.h"

namespace qm {

// "WidgetFactory", element "widgetfactory":
//   "name"             text       ""   the name groups find it by
//   "usemacros"        yes/no     yes  expand "%name%" macros in the text before each parse;
//                                      no: parse once, then write the redefined params
//   "redefinedparams"  param str  ""   "\property=parameter\..." used when macros are off:
//                                      the name side names the widget property that is
//                                      written, the value side the creation parameter that
//                                      is read (Null when the set lacks it), as in a widget's
//                                      own "redefinedparams" the name side is the target
//   child "widgetstring"          the template: the widget's own element, written inside
//                                 (or as escaped text); its "type" and "name" make the widget
// Macro values are XML-escaped as they are substituted, so a value with "&", "<" or a quote
// stays one value. Created widgets are not stored with the collection that receives them.
class TWidgetFactory : public TPersistObject, public virtual IWidgetFactory {
 public:
  void Initialize() override;

  std::string GetWidgetString() override { return widget_string_; }
  void SetWidgetString(std::string_view text) override { widget_string_ = text; }
  // Parameters in collection order; each replaces every "%" + its name + "%" (exact case)
  // with its value as text, so text an earlier one inserted is searched by the later ones.
  std::string ExpandTemplateMacros(const ParamCollectionPtr& params) override;
  WidgetPtr CreateWidgetFromTemplate(const ParamCollectionPtr& params) override;

  bool GetUseMacros() const { return use_macros_; }
  void SetUseMacros(bool value) { use_macros_ = value; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void ApplyRedefinedParams(IWidget& widget, const IParamCollection& params) const;

  std::string widget_string_;
  bool use_macros_ = true;
  std::string redefined_params_;
  // With macros off: the template parsed on first use.
  HierStoragePtr parsed_template_;
};

// "widgetfactories" > "widgetfactory", each created by its "type" and kept under its name.
class TWidgetFactoryCollection : public TTypedCreationPersistItemCollection,
                                 public virtual IWidgetFactoryCollection {
 public:
  void Initialize() override;
  WidgetFactoryPtr GetFactory(const Variant& key) const override;
  void AddFactory(const WidgetFactoryPtr& factory) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

// The text with "&", "<", ">", '"' and "'" written as XML entities.
std::string EscapeXmlText(std::string_view text);

}  // namespace qm
