#pragma once

// The game's high-score tables, fixed by a definition string and kept in highscores.dat.
//
// Creation pairs: one "record_table" per table, its value the table's creation string
// (record_table.h). The file, root "highscores":
//   recordtables   one "recordtable" per defined table, in definition order
// Reading takes only tables the definition made, so a file adds no table and changes no
// maximum or structure.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/objects/persist_object.h"
#include "engine/runtime/engine_interfaces.h"
#include "shell/game_declarations.h"
#include "shell/player_files/player_file.h"
#include "shell/scores/record_table.h"

namespace qm {

// The operations that take a table's name find it with ASCII case ignored; a name that no
// table has answers false or nil.
class IHighScores : public virtual IInterface {
 public:
  virtual std::shared_ptr<IRecordTableCollection> GetRecordTables() const = 0;
  virtual bool CanEnter(int score, const std::string& table_name) const = 0;
  virtual RecordPtr AddRecord(const ParamCollectionPtr& params, const std::string& table_name) = 0;
  virtual RecordPtr AddRecordIfPlayerAbsent(const ParamCollectionPtr& params,
                                            const std::string& table_name) = 0;
  virtual bool AddOrUpdatePlayerRecord(const ParamCollectionPtr& params,
                                       const std::string& table_name) = 0;
  virtual void ClearAll() = 0;
  virtual void ResetLastAdded() = 0;
  // Reads the data folder's highscores.dat, or the program folder's when the data folder has
  // none, or is damaged (it is then moved aside first, see player_file.h); always the
  // program folder's with from_app_folder. The file's records join those the tables hold.
  virtual void Load(IEngine* engine, bool from_app_folder) = 0;
  // Writes highscores.dat into the data folder; true when it was written.
  virtual bool Save(IEngine* engine) = 0;
};
using HighScoresPtr = std::shared_ptr<IHighScores>;

class THighScores : public TPersistObject, public virtual IHighScores {
 public:
  void Initialize() override;
  void SetCreationParam(const std::string& name, const std::string& value) override;

  // The storage forms stay beside the file forms.
  using TPersistObject::Load;
  using TPersistObject::Save;

  std::shared_ptr<IRecordTableCollection> GetRecordTables() const override { return tables_; }
  bool CanEnter(int score, const std::string& table_name) const override;
  RecordPtr AddRecord(const ParamCollectionPtr& params, const std::string& table_name) override;
  RecordPtr AddRecordIfPlayerAbsent(const ParamCollectionPtr& params,
                                    const std::string& table_name) override;
  bool AddOrUpdatePlayerRecord(const ParamCollectionPtr& params,
                               const std::string& table_name) override;
  void ClearAll() override;
  void ResetLastAdded() override;
  void Load(IEngine* engine, bool from_app_folder) override;
  bool Save(IEngine* engine) override;

  // A deciphered highscores.dat text, read as Load reads it; false when it is damaged. What
  // was read before an error stays.
  bool LoadFromXml(std::string_view text);
  // The XML text Save writes before enciphering; nothing when it cannot be made.
  std::optional<std::string> SaveToXml();

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  RecordTablePtr FindTable(const std::string& name) const;

  std::shared_ptr<TRecordTableCollection> tables_;
  TPlayerFile file_{HighScoresFileName, HighScoresKey, "highscores"};
};

}  // namespace qm
