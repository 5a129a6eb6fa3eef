#pragma once

#include <memory>

#include "engine/objects/persist_object.h"
#include "scripting/params/param_def.h"
#include "widgets/function_interfaces.h"

namespace qm {

// A matrix of float cells described by definitions, stored as "paramspace" with the
// definitions in its child "paramdefs". Loaded, it holds definitions only; SetSource builds
// the matrix, Clear frees it.
class TParamSpace : public TPersistObject, public virtual IParamSpace {
 public:
  void Initialize() override;

  void SetSource(const ParamSpacePtr& source) override;
  void Clear() override;
  ParamDefPtr AddParamDef(std::string_view name, int col, int row, bool is_static,
                          std::string_view out_name, float value) override;
  int GetColCount() const override { return defs_->GetColCount(); }
  int GetRowCount(int col) const override { return matrix_.GetRowCount(col); }
  float GetValue(int col, int row) const override { return matrix_.Get(col, row); }
  void SetValue(int col, int row, float value) override { matrix_.Set(col, row, value); }
  float GetValueByName(std::string_view name) const override;
  void SetValueByName(std::string_view name, float value) override;
  float* GetCell(int col, int row) const override { return matrix_.GetCell(col, row); }
  float* GetCellByName(std::string_view name) const override;
  const TFloatMatrix& GetMatrix() const override { return matrix_; }
  ParamDefCollectionPtr GetParamDefs() const override { return defs_; }
  TFloatMatrix CloneMatrix() const override;
  void FreeMatrix(TFloatMatrix& matrix) const override { matrix.Clear(); }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  // The matrix of the definitions: static cells fresh with their initial values, links
  // resolved into the source.
  TFloatMatrix BuildMatrix() const;

  std::shared_ptr<TParamDefCollection> defs_;
  ParamSpacePtr source_;
  TFloatMatrix matrix_;
};

}  // namespace qm
