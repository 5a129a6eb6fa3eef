#pragma once

// The commands of a settings file: element "commands" with one "command" per command, made by
// its "type" and kept under its "name" (letter case ignored; a repeated name, the empty one
// included, is not added). Every command does nothing without an owner, and a screen, widget
// or property that does not exist makes it do nothing.

#include <memory>
#include <string>

#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "widgets/game_screen_interfaces.h"

namespace qm {

class ISettingsCommand : public virtual INamedObject {
 public:
  virtual void Execute(const GameScreenOwnerPtr& owner) = 0;
};
using SettingsCommandPtr = std::shared_ptr<ISettingsCommand>;

class ISettingsCommandCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual SettingsCommandPtr GetCommand(const Variant& key) const = 0;
  virtual void AddCommand(const SettingsCommandPtr& command) = 0;
};

class TSettingsCommandCollection : public TTypedCreationPersistItemCollection,
                                   public virtual ISettingsCommandCollection {
 public:
  void Initialize() override;
  SettingsCommandPtr GetCommand(const Variant& key) const override;
  void AddCommand(const SettingsCommandPtr& command) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

// Element "command": name, type. Does nothing itself.
class TAbstractSettingsCommand : public TPersistObject, public virtual ISettingsCommand {
 public:
  void Initialize() override;
  void Execute(const GameScreenOwnerPtr&) override {}
};

// "param_command": sets a game parameter (an engine option too, when the engine has it).
//   paramname  string  ""  nothing when empty
//   value      string  ""
class TParamSettingsCommand : public TAbstractSettingsCommand {
 public:
  void Execute(const GameScreenOwnerPtr& owner) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string param_name_;
  std::string value_;
};

// "load_resource_command": loads resource definitions into a group.
//   groupname             string  ""
//   child "storage_string"        its content: a resource-definition document
class TLoadResourcesSettingsCommand : public TAbstractSettingsCommand {
 public:
  void Execute(const GameScreenOwnerPtr& owner) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string group_name_;
  std::string storage_string_;
};

// "add_widget_command": adds a widget to a group of a defined screen, replacing the group's
// child of the same name.
//   gamescreenname        string  ""
//   parent_widget_name    string  ""  a path from the screen's root; empty: the root
//   child "storage_string"           its content: one widget element with "name" and "type"
class TAddWidgetSettingsCommand : public TAbstractSettingsCommand {
 public:
  void Execute(const GameScreenOwnerPtr& owner) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void Run(const GameScreenOwnerPtr& owner);

  std::string screen_name_;
  std::string parent_name_;
  std::string storage_string_;
};

// "widget_change_property_value_command": sets one property of a widget of a defined screen.
//   gamescreenname  string  ""
//   widgetname      string  ""  names joined by "\": a window widget, then a child of each
//   paramname       string  ""  the property
//   value           string  ""
class TWidgetChangePropertyValueSettingsCommand : public TAbstractSettingsCommand {
 public:
  void Execute(const GameScreenOwnerPtr& owner) override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  void Run(const GameScreenOwnerPtr& owner);

  std::string screen_name_;
  std::string widget_name_;
  std::string property_name_;
  std::string value_;
};

}  // namespace qm
