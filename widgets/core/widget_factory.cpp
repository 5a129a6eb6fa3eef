/*
 * Builds widgets from an XML template in one of two ways. With macros on, the parameters are put
 * into the text, which is parsed anew for each widget. With macros off, the text is parsed once
 * into parsed_template_, and chosen parameters are written as properties after loading. A template
 * that fails to parse, create or load gives null instead of an exception.
 */
#include "widgets/core/widget_factory.h"

#include <exception>

#include "engine/core/param_string.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/storage/xml_storage.h"

namespace qm {
namespace {

void ReplaceAll(std::string& text, std::string_view macro, std::string_view value) {
  // The search goes on behind the inserted value, so a value that contains its own macro cannot
  // loop forever. Macro must not be empty; the caller's has at least its two percent signs.
  for (std::size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + value.size())) {
    text.replace(at, macro.size(), value);
  }
}

}  // namespace

std::string EscapeXmlText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Each source character is looked at once, so the ampersands written here are not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

void TWidgetFactory::Initialize() {
  TPersistObject::Initialize();
  SetTagName("widgetfactory");
}

void TWidgetFactory::LoadData(const HierStoragePtr& storage) {
  TPersistObject::LoadData(storage);
  widget_string_ = storage->ReadChildContent("widgetstring").value_or("");
  use_macros_ = ReadStorageBool(storage, "usemacros", true);
  redefined_params_ = ReadStorageString(storage, "redefinedparams", "");
  // The cached parse belongs to the previous text.
  parsed_template_.reset();
}

void TWidgetFactory::SaveData(const HierStoragePtr& storage) {
  TPersistObject::SaveData(storage);
  // The last argument holds only when the value differs from the default that LoadData assumes.
  WriteStorageBool(storage, "usemacros", use_macros_, !use_macros_);
  WriteStorageString(storage, "redefinedparams", redefined_params_, !redefined_params_.empty());
  storage->WriteChildContent("widgetstring", widget_string_);
}

std::string TWidgetFactory::ExpandTemplateMacros(const ParamCollectionPtr& params) {
  std::string text = widget_string_;
  if (!params) return text;
  std::string macro;
  for (int i = 0; i < params->GetCount(); ++i) {
    const ParamPtr param = params->GetParam(Variant(i));
    // Interface values are passed over, and their macros stay in the text as written.
    if (!param || param->GetValue().IsInterface()) continue;
    macro = "%" + param->GetName() + "%";
    // With name "t" and value "A&B", %t% becomes A&amp;B, which the parser reads back as A&B.
    ReplaceAll(text, macro, EscapeXmlText(param->GetValue().AsString()));
  }
  return text;
}

WidgetPtr TWidgetFactory::CreateWidgetFromTemplate(const ParamCollectionPtr& params) {
  HierStoragePtr storage;
  try {
    if (use_macros_) {
      storage = LoadStorageFromText(ExpandTemplateMacros(params));
    } else {
      // A parse that throws leaves the cache empty, so the next call tries again.
      if (!parsed_template_) parsed_template_ = LoadStorageFromText(widget_string_);
      storage = parsed_template_;
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!storage) return nullptr;
  WidgetPtr widget;
  try {
    NamedObjectPtr object = CreateNamedObject(ReadStorageString(storage, "type", ""),
                                              ReadStorageString(storage, "name", ""));
    widget = std::dynamic_pointer_cast<IWidget>(object);
    if (widget) LoadPersistent(widget, storage);
  } catch (const std::exception&) {
    return nullptr;
  }
  if (!widget) return nullptr;
  // Comes after LoadPersistent so that the parameters win over the template's own values.
  if (!use_macros_ && params && !redefined_params_.empty()) ApplyRedefinedParams(*widget, *params);
  if (const auto item = std::dynamic_pointer_cast<IPersistentItem>(widget)) item->SetStored(false);
  return widget;
}

void TWidgetFactory::ApplyRedefinedParams(IWidget& widget, const IParamCollection& params) const {
  for (const auto& [property, parameter] : SplitNameValuePairs(redefined_params_)) {
    try {
      widget.SetProperty(property, params.GetParamValue(parameter, Variant::MakeNull()));
    } catch (const std::exception&) {
      // A pair that fails is skipped.
    }
  }
}

void TWidgetFactoryCollection::Initialize() {
  TTypedCreationPersistItemCollection::Initialize();
  SetTagNames("widgetfactories", "widgetfactory");
}

WidgetFactoryPtr TWidgetFactoryCollection::GetFactory(const Variant& key) const {
  return Items().GetItemAs<IWidgetFactory>(key);
}

void TWidgetFactoryCollection::AddFactory(const WidgetFactoryPtr& factory) {
  if (factory) Items().Add(factory, false, -1, factory->GetName());
}

void TWidgetFactoryCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item that is no factory casts to null, which AddFactory ignores.
  AddFactory(std::dynamic_pointer_cast<IWidgetFactory>(item));
}

}  // namespace qm
