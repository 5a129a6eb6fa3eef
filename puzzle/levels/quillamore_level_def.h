#pragma once

// The game's level definition: one nonogram picture with its values. One file holds one
// definition as its root element.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/param_collection.h"
#include "puzzle/levels/level_def_row.h"
#include "shell/levels/level_def.h"

namespace qm {

// The registered type of the game's level definitions, and the default level type.
inline constexpr std::string_view kQuillamoreLevelDefType = "QuillamoreLevelDef";

class IQuillamoreLevelDef : public virtual ILevelDef {
 public:
  // The name as a decimal integer; 0 when it is none.
  virtual int GetLevelNumber() const = 0;
  virtual LevelDefRowCollectionPtr GetRows() const = 0;
};
using QuillamoreLevelDefPtr = std::shared_ptr<IQuillamoreLevelDef>;

// Root element "level":
//   name         string            ""  the level's number within its list, as decimal text
//   type         string            ""  optional; the default level type when absent
//   LevelName    string            ""  the level's caption
//   extraparams  parameter string  ""  "rows=5\cols=5\errors=3\hints=2\cup_time=120": the
//                                      picture's rows and columns, mistakes allowed, hint
//                                      buttons, expert time in seconds
//   rows         child element         one "row" per picture row, top row first
//   properties   child element         the own parameter set, filled from the level's
//                                      reference after loading
// Reading a property: "LevelName" is the caption, every other name the extra parameter of
// that name ("" when absent), so values copied from the reference are reached only
// through GetProperties. Saving writes the parameter-set base's data only.
class TQuillamoreLevelDef : public TLevelDef, public virtual IQuillamoreLevelDef {
 public:
  void Initialize() override;

  int GetLevelNumber() const override;
  LevelDefRowCollectionPtr GetRows() const override { return rows_; }

  const std::string& GetLevelName() const { return level_name_; }
  ParamCollectionPtr GetExtraParams() const { return extra_params_; }

 protected:
  void DoGetProperty(std::string_view name, Variant& value) override;
  void LoadData(const HierStoragePtr& storage) override;

 private:
  std::shared_ptr<TLevelDefRowCollection> rows_;
  std::string level_name_;
  std::shared_ptr<TParamCollection> extra_params_;
};

}  // namespace qm
