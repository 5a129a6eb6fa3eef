#pragma once

// Function objects and their parameter spaces, as the widget toolkit evaluates them; the
// scripting library implements them.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/abstract_object.h"
#include "engine/core/variant.h"
#include "engine/objects/collection.h"
#include "engine/objects/named_object.h"
#include "widgets/float_matrix.h"

namespace qm {

class IParamDef;
class IParamDefCollection;
class IParamSpace;
class IFunction;
class IFunctionCollection;
using ParamDefPtr = std::shared_ptr<IParamDef>;
using ParamDefCollectionPtr = std::shared_ptr<IParamDefCollection>;
using ParamSpacePtr = std::shared_ptr<IParamSpace>;
using FunctionPtr = std::shared_ptr<IFunction>;
using FunctionCollectionPtr = std::shared_ptr<IFunctionCollection>;

// One cell definition: a static cell with an initial value, or a link into the source
// space, by the source cell's name (OutName) or by its address (OutCol, OutRow).
class IParamDef : public virtual INamedObject {
 public:
  virtual int GetRow() const = 0;
  virtual void SetRow(int row) = 0;
  virtual int GetCol() const = 0;
  virtual void SetCol(int col) = 0;
  virtual bool GetStatic() const = 0;
  virtual void SetStatic(bool value) = 0;
  virtual int GetOutRow() const = 0;
  virtual void SetOutRow(int row) = 0;
  virtual int GetOutCol() const = 0;
  virtual void SetOutCol(int col) = 0;
  virtual const std::string& GetOutName() const = 0;
  virtual void SetOutName(std::string_view name) = 0;
  virtual float GetValue() const = 0;
  virtual void SetValue(float value) = 0;
};

// The definitions of one space, by name, with an address index built when needed.
class IParamDefCollection : public virtual ICollection {
 public:
  // Integer key: position; string key: name. Nil when absent.
  virtual ParamDefPtr GetByKey(const Variant& key) const = 0;
  virtual ParamDefPtr GetByIndex(int index) const = 0;
  virtual ParamDefPtr FindByName(std::string_view name) const = 0;
  // False when a definition of that name is present.
  virtual bool Add(const ParamDefPtr& def) = 0;
  // The definition at that address; nil when none.
  virtual ParamDefPtr FindAt(int col, int row) const = 0;
  // Highest column + 1 (0 without definitions).
  virtual int GetColCount() const = 0;
  // Highest row of that column + 1; 0 for a column at or beyond the column count.
  virtual int GetRowCount(int col) const = 0;
};

// A matrix of float cells described by named definitions; linked cells alias the cells of
// the source space.
class IParamSpace : public virtual IInterface {
 public:
  // Keeps the source and builds the matrix.
  virtual void SetSource(const ParamSpacePtr& source) = 0;
  // Frees the matrix and drops the source.
  virtual void Clear() = 0;
  // Adds a definition (the matrix is not rebuilt).
  virtual ParamDefPtr AddParamDef(std::string_view name, int col, int row, bool is_static,
                                  std::string_view out_name, float value) = 0;
  virtual int GetColCount() const = 0;
  // The length of the bound column; 0 outside the matrix.
  virtual int GetRowCount(int col) const = 0;
  virtual float GetValue(int col, int row) const = 0;
  virtual void SetValue(int col, int row, float value) = 0;
  // 0 when no definition has that name; the setter then does nothing.
  virtual float GetValueByName(std::string_view name) const = 0;
  virtual void SetValueByName(std::string_view name, float value) = 0;
  virtual float* GetCell(int col, int row) const = 0;
  virtual float* GetCellByName(std::string_view name) const = 0;
  // The bound matrix itself.
  virtual const TFloatMatrix& GetMatrix() const = 0;
  virtual ParamDefCollectionPtr GetParamDefs() const = 0;
  // A new matrix for the same definitions: fresh static cells holding the current values of
  // the bound matrix's static cells, links resolved into the same source.
  virtual TFloatMatrix CloneMatrix() const = 0;
  // Frees the static cells of a matrix built for these definitions and empties it.
  virtual void FreeMatrix(TFloatMatrix& matrix) const = 0;
};

// The object whose space a bound function's linked cells point into.
class IFunctionOwner : public virtual IInterface {
 public:
  virtual ParamSpacePtr GetParamSpace() const = 0;
};

// Computes numbers from numbers: column 0 of its space holds the outputs, column 1 the
// inputs, further columns more inputs or coefficients.
class IFunction : public virtual INamedObject {
 public:
  // Attaches the function to its owner's space (nil: every cell static).
  virtual void Bind(IFunctionOwner* owner) = 0;
  virtual void Unbind() = 0;
  // Runs after binding and at every restart of the user, before the first Calculate.
  virtual void Prepare() = 0;
  virtual ParamSpacePtr GetParamSpace() const = 0;
  virtual int GetInputCount() const = 0;
  virtual int GetOutputCount() const = 0;
  virtual void SetInput(int index, float value) = 0;
  virtual void SetOutput(int index, float value) = 0;
  virtual float GetOutput(int index) const = 0;
  virtual float GetValueByName(std::string_view name) const = 0;
  virtual void SetValueByName(std::string_view name, float value) = 0;
  // The name of the definition at that address; empty when none.
  virtual const std::string& GetCellName(int col, int row) const = 0;
  // Its OutName when not empty, else its Name: the name users match their values by.
  virtual const std::string& GetCellLinkName(int col, int row) const = 0;
  virtual void Calculate() = 0;
  // Nil except for functions with children.
  virtual FunctionCollectionPtr GetChildren() const = 0;
};

class IFunctionCollection : public virtual ICollection {
 public:
  virtual FunctionPtr GetByKey(const Variant& key) const = 0;
  virtual FunctionPtr GetByIndex(int index) const = 0;
  virtual FunctionPtr FindByName(std::string_view name) const = 0;
  // Under the function's name; false when that name is present.
  virtual bool Add(const FunctionPtr& function) = 0;
};

}  // namespace qm
