#pragma once

// Level records: named values per level number, in named tables fixed by a definition
// string, kept in records.dat. The game defines no table, so it reads nothing and never
// writes the file; the module is whole all the same.
//
// Creation pairs: one "level_record_table" per table, its value the table's creation string
// ("name=<table name>"). The file, root "highscores":
//   levelrecordtables  one "levelrecordtable" ("name", one "levelrecords") per defined table
// Reading takes only tables the definition made.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "engine/runtime/engine_interfaces.h"
#include "shell/game_declarations.h"
#include "shell/player_files/player_file.h"
#include "shell/records/level_record.h"

namespace qm {

class ILevelRecordTable : public virtual INamedObject {
 public:
  // Nil when the level has no record.
  virtual LevelRecordPtr FindRecord(int level) const = 0;
  // The level's record, made when missing; each parameter of Params with a name is set in it.
  virtual LevelRecordPtr GetOrAddRecord(int level, const ParamCollectionPtr& params) = 0;
};
using LevelRecordTablePtr = std::shared_ptr<ILevelRecordTable>;

class TLevelRecordTable : public TPersistObject, public virtual ILevelRecordTable {
 public:
  void Initialize() override;
  void SetCreationParam(const std::string& name, const std::string& value) override;

  LevelRecordPtr FindRecord(int level) const override;
  LevelRecordPtr GetOrAddRecord(int level, const ParamCollectionPtr& params) override;

 protected:
  // The name and the first "levelrecords".
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TLevelRecordCollection> records_;
};

class ILevelRecordTableCollection : public virtual ICollection {
 public:
  virtual LevelRecordTablePtr GetTable(const Variant& key) const = 0;
  // Added under its name; false when the name is taken.
  virtual bool AddTable(const LevelRecordTablePtr& table) = 0;
};

// The defined tables; an element names the table it loads, and one of no table is skipped.
class TLevelRecordTableCollection : public TPersistItemCollection,
                                    public virtual ILevelRecordTableCollection {
 public:
  void Initialize() override;

  LevelRecordTablePtr GetTable(const Variant& key) const override {
    return Items().GetItemAs<ILevelRecordTable>(key);
  }
  bool AddTable(const LevelRecordTablePtr& table) override;

 protected:
  std::shared_ptr<IInterface> CreateItem(const HierStoragePtr& item_storage) override;
  // Nothing: the table is in already.
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

class ILevelRecords : public virtual IInterface {
 public:
  virtual std::shared_ptr<ILevelRecordTableCollection> GetTables() const = 0;
  // The table's GetOrAddRecord; nil, with nothing made, when no table has that name.
  virtual LevelRecordPtr GetLevelRecord(const ParamCollectionPtr& params,
                                        const std::string& table_name, int level) = 0;
  // Reads the data folder's records.dat, else the program folder's; nothing when neither is.
  virtual void Load(IEngine* engine) = 0;
  // Writes records.dat into the data folder; true when it was written.
  virtual bool Save(IEngine* engine) = 0;
};
using LevelRecordsPtr = std::shared_ptr<ILevelRecords>;

class TLevelRecords : public TPersistObject, public virtual ILevelRecords {
 public:
  void Initialize() override;
  void SetCreationParam(const std::string& name, const std::string& value) override;

  // The storage forms stay beside the file forms.
  using TPersistObject::Load;
  using TPersistObject::Save;

  std::shared_ptr<ILevelRecordTableCollection> GetTables() const override { return tables_; }
  LevelRecordPtr GetLevelRecord(const ParamCollectionPtr& params, const std::string& table_name,
                                int level) override;
  void Load(IEngine* engine) override;
  bool Save(IEngine* engine) override;

  // A deciphered records.dat text, read as Load reads it; false when it is not a whole
  // "highscores" document.
  bool LoadFromXml(std::string_view text);
  // The XML text Save writes before enciphering; nothing when it cannot be made.
  std::optional<std::string> SaveToXml();

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TLevelRecordTableCollection> tables_;
  TPlayerFile file_{LevelRecordsFileName, LevelRecordsKey, "highscores"};
};

}  // namespace qm
