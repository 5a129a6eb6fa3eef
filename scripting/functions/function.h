#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "scripting/params/param_space.h"
#include "widgets/function_interfaces.h"

namespace qm {

// The base of every function object, stored as "function": a parameter space (child
// "paramspace") and an optional preparation function (child "preparation_function").
//
// Bind attaches the space to the owner's space; Prepare calculates the preparation
// function's "before" child (or the preparation function itself), the function's own
// preparation, then its "after" child; Calculate evaluates the formula on the bound cells.
class TFunction : public TPersistObject, public virtual IFunction, public virtual IFunctionOwner {
 public:
  void Initialize() override;

  void Bind(IFunctionOwner* owner) override;
  void Unbind() override;
  void Prepare() override;
  ParamSpacePtr GetParamSpace() const override { return space_; }
  int GetInputCount() const override { return Cells().GetRowCount(1); }
  int GetOutputCount() const override { return Cells().GetRowCount(0); }
  void SetInput(int index, float value) override { Cells().Set(1, index, value); }
  void SetOutput(int index, float value) override { Cells().Set(0, index, value); }
  float GetOutput(int index) const override { return Cells().Get(0, index); }
  float GetValueByName(std::string_view name) const override;
  void SetValueByName(std::string_view name, float value) override;
  const std::string& GetCellName(int col, int row) const override;
  const std::string& GetCellLinkName(int col, int row) const override;
  FunctionCollectionPtr GetChildren() const override { return nullptr; }

 protected:
  virtual void RunBefore();
  // The function's own preparation; nothing in the base.
  virtual void DoPrepare() {}
  virtual void RunAfter();

  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  // The bound cells; empty while unbound (every read gives 0, every write is ignored).
  const TFloatMatrix& Cells() const { return *cells_; }
  TParamSpace& Space() const { return *space_; }

 private:
  std::shared_ptr<TParamSpace> space_;
  const TFloatMatrix* cells_ = nullptr;  // the space's matrix, reached without a virtual call
  FunctionPtr preparation_;
  FunctionPtr before_;
  FunctionPtr after_;
};

// Child functions stored as "functions", one "function" element each, created by its "type"
// and kept by name (a second one of the same name is dropped).
class TFunctionCollection : public TTypedCreationPersistItemCollection,
                            public virtual IFunctionCollection {
 public:
  void Initialize() override;

  FunctionPtr GetByKey(const Variant& key) const override;
  FunctionPtr GetByIndex(int index) const override;
  FunctionPtr FindByName(std::string_view name) const override;
  bool Add(const FunctionPtr& function) override;

  // The functions in order, for loops that run every frame.
  std::vector<IFunction*> List() const;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
