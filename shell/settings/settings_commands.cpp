/*
 * Commands read from a settings document and applied to a game through its screen owner: they set
 * a parameter, load resource definitions, add a widget or change a widget's property. LoadData
 * fills a command's fields with plain text, and Execute turns that text into engine calls. No
 * screen or widget pointer is kept between the two, so each run looks up its target again. The two
 * widget commands find their screen with ScreenWindow and do their work in Run, while Execute
 * checks the owner and swallows exceptions. SaveData must write the same names that LoadData
 * reads, or a saved command loses its settings.
 */
#include "shell/settings/settings_commands.h"

#include "engine/core/param_string.h"
#include "engine/objects/persistent_io.h"
#include "engine/objects/storage_values.h"
#include "engine/storage/xml_storage.h"
#include "widgets/widget_collection.h"
#include "widgets/widget_owner.h"

namespace qm {

namespace {

// A null storage and a missing child both give the empty string, so callers have one value for "no
// content".
std::string ReadStorageContent(const HierStoragePtr& storage) {
  return storage ? storage->ReadChildContent("storage_string").value_or("") : std::string();
}

void WriteStorageContent(const HierStoragePtr& storage, const std::string& content) {
  // Empty content writes no child at all. ReadStorageContent turns the missing child back into an
  // empty string, so saving and loading still agree.
  if (storage && !content.empty()) storage->WriteChildContent("storage_string", content);
}

// The defined screen's window when it has widgets; nil otherwise.
WindowPtr ScreenWindow(const GameScreenOwnerPtr& owner, const std::string& screen_name) {
  // The owner is used here without a check: both Run methods rely on Execute having tested it.
  const GSCollectionPtr screens = owner->GetGameScreens();
  const GameScreenSlavePtr screen = screens ? screens->GetScreen(Variant(screen_name)) : nullptr;
  const WindowPtr window = screen ? screen->GetWindow() : nullptr;
  return window && window->GetWidgets() ? window : nullptr;
}

}  // namespace

void TSettingsCommandCollection::Initialize() {
  TTypedCreationPersistItemCollection::Initialize();
  // Set after the base call, so nothing the base assigns can replace these tags.
  SetTagNames("commands", "command");
}

SettingsCommandPtr TSettingsCommandCollection::GetCommand(const Variant& key) const {
  return Items().GetItemAs<ISettingsCommand>(key);
}

void TSettingsCommandCollection::AddCommand(const SettingsCommandPtr& command) {
  // The key is the name the command has at this moment, so the name must be set before the command
  // is added. A null command is ignored, which AddLoadedItem relies on.
  if (command) Items().Add(command, false, -1, command->GetName());
}

void TSettingsCommandCollection::AddLoadedItem(const std::shared_ptr<IInterface>& item) {
  // An item that is not a settings command casts to null and is dropped by AddCommand.
  AddCommand(std::dynamic_pointer_cast<ISettingsCommand>(item));
}

void TAbstractSettingsCommand::Initialize() {
  TPersistObject::Initialize();
  SetTagName("command");
}

void TParamSettingsCommand::Execute(const GameScreenOwnerPtr& owner) {
  // Only an empty name stops the command; an empty value is still set. The value is passed as
  // text, so "25" arrives as a string and not as a number.
  if (owner && !param_name_.empty()) owner->SetParam(param_name_, Variant(value_));
}

void TParamSettingsCommand::LoadData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::LoadData(storage);
  param_name_ = ReadStorageString(storage, "paramname", "");
  value_ = ReadStorageString(storage, "value", "");
}

void TParamSettingsCommand::SaveData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::SaveData(storage);
  WriteStorageString(storage, "paramname", param_name_);
  WriteStorageString(storage, "value", value_);
}

void TLoadResourcesSettingsCommand::Execute(const GameScreenOwnerPtr& owner) {
  IEngine* engine = owner ? owner->GetEngine() : nullptr;
  if (!engine) return;
  // The try covers LoadResources as well as the parsing, so an error in either does not reach
  // whoever runs the command.
  try {
    if (const HierStoragePtr root = LoadStorageFromText(storage_string_)) {
      engine->LoadResources(root, group_name_, false);
    }
  } catch (...) {
    // A malformed document loads nothing.
  }
}

void TLoadResourcesSettingsCommand::LoadData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::LoadData(storage);
  group_name_ = ReadStorageString(storage, "groupname", "");
  storage_string_ = ReadStorageContent(storage);
}

void TLoadResourcesSettingsCommand::SaveData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::SaveData(storage);
  WriteStorageString(storage, "groupname", group_name_);
  WriteStorageContent(storage, storage_string_);
}

void TAddWidgetSettingsCommand::Execute(const GameScreenOwnerPtr& owner) {
  if (!owner) return;
  try {
    Run(owner);
  } catch (...) {
    // The screen stays as it was defined.
  }
}

void TAddWidgetSettingsCommand::Run(const GameScreenOwnerPtr& owner) {
  const WindowPtr window = ScreenWindow(owner, screen_name_);
  if (!window) return;
  WidgetPtr parent = window->FindWidget(parent_name_);
  // When the lookup finds nothing, the window itself becomes the parent. If the window is not a
  // widget either, parent stays null and the check below ends the run.
  if (!parent) parent = std::dynamic_pointer_cast<IWidget>(window);
  const auto parent_owner = std::dynamic_pointer_cast<IWidgetOwner>(parent);
  const WidgetCollectionPtr children = parent ? parent->GetChildren() : nullptr;
  if (!parent_owner || !children) return;

  const HierStoragePtr root = LoadStorageFromText(storage_string_);
  if (!root) return;
  // The same element is used twice: its type and name create the object, then LoadPersistent fills
  // it. All of this happens before the existing child is touched, so an unknown type or a failed
  // load leaves the group unchanged.
  const NamedObjectPtr object =
      CreateNamedObject(ReadStorageString(root, "type", ""), ReadStorageString(root, "name", ""));
  const auto widget = std::dynamic_pointer_cast<IWidget>(object);
  if (!widget || !LoadPersistent(widget, root)) return;

  // The old child is marked dead and removed before the new one goes in, so the group does not
  // hold two widgets of one name.
  if (const WidgetPtr old = children->GetWidgetByName(widget->GetName())) old->SetDead(true);
  children->RemoveDead();
  children->AddWidget(widget);
  // Fills in the owner only when adding the widget has not already given it one.
  if (!widget->GetOwner()) widget->SetOwner(parent_owner);
}

void TAddWidgetSettingsCommand::LoadData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::LoadData(storage);
  screen_name_ = ReadStorageString(storage, "gamescreenname", "");
  parent_name_ = ReadStorageString(storage, "parent_widget_name", "");
  storage_string_ = ReadStorageContent(storage);
}

void TAddWidgetSettingsCommand::SaveData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::SaveData(storage);
  WriteStorageString(storage, "gamescreenname", screen_name_);
  WriteStorageString(storage, "parent_widget_name", parent_name_);
  WriteStorageContent(storage, storage_string_);
}

void TWidgetChangePropertyValueSettingsCommand::Execute(const GameScreenOwnerPtr& owner) {
  if (!owner) return;
  try {
    Run(owner);
  } catch (...) {
    // The widget stays as it was defined.
  }
}

void TWidgetChangePropertyValueSettingsCommand::Run(const GameScreenOwnerPtr& owner) {
  const WindowPtr window = ScreenWindow(owner, screen_name_);
  if (!window) return;
  WidgetCollectionPtr children = window->GetWidgets();
  WidgetPtr widget;
  // Walks down one level per name. For "menu\panel\ok", "menu" is sought among the window's
  // widgets, "panel" among the children of "menu" and "ok" among those of "panel". A null child
  // collection matters only if another name follows, so the last widget may have none.
  for (const std::string& name : SplitOutsideBraces(widget_name_, '\\')) {
    if (!children) return;
    widget = children->GetWidgetByName(name);
    if (!widget) return;
    children = widget->GetChildren();
  }
  // Still null when the path gave no names at all.
  if (widget) widget->SetProperty(property_name_, Variant(value_));
}

void TWidgetChangePropertyValueSettingsCommand::LoadData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::LoadData(storage);
  screen_name_ = ReadStorageString(storage, "gamescreenname", "");
  widget_name_ = ReadStorageString(storage, "widgetname", "");
  // The property's name is stored under "paramname", not under a name of its own; SaveData writes
  // the same one.
  property_name_ = ReadStorageString(storage, "paramname", "");
  value_ = ReadStorageString(storage, "value", "");
}

void TWidgetChangePropertyValueSettingsCommand::SaveData(const HierStoragePtr& storage) {
  TAbstractSettingsCommand::SaveData(storage);
  WriteStorageString(storage, "gamescreenname", screen_name_);
  WriteStorageString(storage, "widgetname", widget_name_);
  WriteStorageString(storage, "paramname", property_name_);
  WriteStorageString(storage, "value", value_);
}

}  // namespace qm
