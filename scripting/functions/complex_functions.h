#pragma once

#include <memory>
#include <vector>

#include "scripting/functions/function.h"

namespace qm {

// The child functions of a function (child element "functions"), bound with their parent
// as owner so that their links point into its cells.
class TChildFunctions {
 public:
  TChildFunctions() : collection_(CreateObject<TFunctionCollection>()) {}

  const std::shared_ptr<TFunctionCollection>& Collection() const { return collection_; }
  // The children as bound, in order; empty while unbound.
  const std::vector<IFunction*>& Bound() const { return bound_; }

  void Bind(IFunctionOwner* parent);
  void Unbind();
  void Prepare() const;
  void Calculate() const;
  void Load(const HierStoragePtr& storage) const;
  void Save(const HierStoragePtr& storage) const;

 private:
  std::shared_ptr<TFunctionCollection> collection_;
  std::vector<IFunction*> bound_;
};

// A function whose child functions link into its cells: Bind binds every child, Prepare
// prepares them after the "before" function, Calculate calculates them in order.
class TComplexFunction : public TFunction {
 public:
  void Bind(IFunctionOwner* owner) override;
  void Unbind() override;
  void Calculate() override;
  FunctionCollectionPtr GetChildren() const override { return children_.Collection(); }

 protected:
  void RunBefore() override;
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

  const std::vector<IFunction*>& BoundChildren() const { return children_.Bound(); }

 private:
  TChildFunctions children_;
};

// Calculates the one child that GetSelectedIndex names; nothing for an index outside the
// children.
class TSelectorFunction : public TComplexFunction {
 public:
  void Calculate() override;

 protected:
  virtual int GetSelectedIndex() = 0;
};

// Child 0 chooses: it is calculated and Trunc of its output 0 is the index (child 0 is
// also the candidate of index 0); -1 without children or when child 0 has no output.
class TFuncSelectorFunction : public TSelectorFunction {
 protected:
  int GetSelectedIndex() override;
};

// The index is Trunc of cell (2, 0).
class TConstSelectorFunction : public TSelectorFunction {
 protected:
  int GetSelectedIndex() override;
};

}  // namespace qm
