#pragma once

// One entry of a level list: the file of a level definition and the values the campaign and
// the result screens need; and the level list itself.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "engine/objects/params_property_object.h"
#include "engine/objects/persist_collection.h"
#include "puzzle/levels/quillamore_level_def.h"

namespace qm {

class IQuillamoreLevelDefRef : public virtual IParamsPropertyObject {
 public:
  // The reference that travels between screens as "level_ref".
  virtual const std::string& GetLevelRef() const = 0;
  // The properties "filename", "DisplayName" and "level_type" as text; "" when absent.
  virtual std::string GetFileName() const = 0;
  virtual std::string GetDisplayName() const = 0;
  virtual std::string GetLevelType() const = 0;
  // The level definition of the file this entry names, with this entry's properties copied
  // into its own parameter set; nil when the file cannot be read or parsed, its type is not
  // registered or is no level definition, or loading it fails. Never raises.
  virtual QuillamoreLevelDefPtr LoadLevelDef() = 0;
};
using QuillamoreLevelDefRefPtr = std::shared_ptr<IQuillamoreLevelDefRef>;

// Element "level" of a level list:
//   level       string  ""  the entry's name and level reference; it replaces "name"
//   properties  child       the entry's values:
//     filename                virtual path of the level definition file
//     DisplayName             shown name of the level
//     level_type              kind of level
//     show_tutorial           "yes": the tutorial is offered before the level
//     level_points            base points
//     level_time_bonus        bonus for finishing within the expert time
//     level_hint_bonus        bonus for using no hint
//     level_mistake_bonus     bonus for making no mistake
//     tip                     the level's own tip text
//     show_button_hint, show_right_button_hint, show_autocomplete_hint
//                             "yes": that one-time hint may open when play starts
//     bonus_scene             the scene the level belongs to in the bonus game
class TQuillamoreLevelDefRef : public TParamsPropertyObject,
                               public virtual IQuillamoreLevelDefRef {
 public:
  void Initialize() override;

  const std::string& GetLevelRef() const override { return level_ref_; }
  std::string GetFileName() const override;
  std::string GetDisplayName() const override;
  std::string GetLevelType() const override;
  QuillamoreLevelDefPtr LoadLevelDef() override;

  void AssignTo(TNamedObject& dest) const override;

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::string PropertyText(std::string_view name) const;

  std::string level_ref_;
};

class IQuillamoreLevelDefRefCollection : public virtual ICollection {
 public:
  // An integer key is an index, a string key a name; nil when absent.
  virtual QuillamoreLevelDefRefPtr GetLevelDefRef(const Variant& key) const = 0;
  // Filed under the entry's name; an entry of a present name is not added.
  virtual void AddLevelDefRef(const QuillamoreLevelDefRefPtr& ref) = 0;
  // Nil when the list has no entry of that name.
  virtual QuillamoreLevelDefRefPtr FindLevelDefRef(std::string_view name) const = 0;
};
using QuillamoreLevelDefRefCollectionPtr = std::shared_ptr<IQuillamoreLevelDefRefCollection>;

// Element "levels" with one "level" child per entry.
class TQuillamoreLevelDefRefCollection : public TStaticCreationPersistItemCollection,
                                         public virtual IQuillamoreLevelDefRefCollection {
 public:
  void Initialize() override;
  QuillamoreLevelDefRefPtr GetLevelDefRef(const Variant& key) const override;
  void AddLevelDefRef(const QuillamoreLevelDefRefPtr& ref) override;
  QuillamoreLevelDefRefPtr FindLevelDefRef(std::string_view name) const override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

// Reads a level file and builds its level definition, as LoadLevelDef does but without
// copying any reference's values; nil on any failure, never raises.
QuillamoreLevelDefPtr LoadLevelDefFile(const std::string& file_name);

}  // namespace qm
