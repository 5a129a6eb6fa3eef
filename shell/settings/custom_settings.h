#pragma once

// Custom settings: the game file lists settings files, each a small XML document of commands
// (see settings_commands.h) that the game reads and runs once, at the end of its start.

#include <memory>
#include <string>

#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "engine/runtime/engine_interfaces.h"
#include "shell/settings/settings_commands.h"
#include "widgets/game_screen_interfaces.h"

namespace qm {

class ICustomSettings : public virtual INamedObject {
 public:
  // Reads and parses the file; a missing, undecipherable or malformed one adds nothing, and
  // commands read before a fault stay.
  virtual void Load(IEngine* engine) = 0;
  // Every command, in order; nothing without an owner.
  virtual void Apply(const GameScreenOwnerPtr& owner) = 0;
};
using CustomSettingsPtr = std::shared_ptr<ICustomSettings>;

// Element "custom_setting":
//   name      string  ""  (a repeated name is not added)
//   filename  string  ""  the settings file, a path of the virtual file system; always written
//   key       string  ""  the file's cipher key; empty: plain text; written when not empty
// The settings file's root holds a "commands" element (the first one is read).
class TCustomSettings : public TPersistObject, public virtual ICustomSettings {
 public:
  void Initialize() override;
  void Load(IEngine* engine) override;
  void Apply(const GameScreenOwnerPtr& owner) override;
  using TPersistObject::Load;

  const std::shared_ptr<TSettingsCommandCollection>& GetCommands() const { return commands_; }

 protected:
  virtual void LoadCommands(const HierStoragePtr& root);
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string file_name_;
  std::string key_;
  std::shared_ptr<TSettingsCommandCollection> commands_;
};

class ICustomSettingsCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual CustomSettingsPtr GetSettings(const Variant& key) const = 0;
  virtual void AddSettings(const CustomSettingsPtr& settings) = 0;
  // Load then Apply of each entry, in order.
  virtual void ApplyAll(IEngine* engine, const GameScreenOwnerPtr& owner) = 0;
};

// Element "custom_settings" with one "custom_setting" child per file.
class TCustomSettingsCollection : public TStaticCreationPersistItemCollection,
                                  public virtual ICustomSettingsCollection {
 public:
  void Initialize() override;
  CustomSettingsPtr GetSettings(const Variant& key) const override;
  void AddSettings(const CustomSettingsPtr& settings) override;
  void ApplyAll(IEngine* engine, const GameScreenOwnerPtr& owner) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
