#pragma once

#include <memory>
#include <string>

#include "engine/core/variant.h"
#include "engine/objects/persist_collection.h"
#include "engine/objects/persist_object.h"
#include "engine/surface/rect.h"

namespace qm {

// One glyph of a bitmap font: its rectangle in the glyph sheet and the spacing the text
// layout puts before and after it.
class ISymbol : public virtual INamedObject {
 public:
  virtual int GetCode() const = 0;
  virtual void SetCode(int code) = 0;
  virtual TRect GetRect() const = 0;
  virtual void SetRect(const TRect& rect) = 0;
  virtual int GetWidth() const = 0;   // right - left
  virtual int GetHeight() const = 0;  // bottom - top
  virtual int GetLeftSpace() const = 0;
  virtual int GetRightSpace() const = 0;
  virtual void SetLeftSpace(int space) = 0;
  virtual void SetRightSpace(int space) = 0;
};
using SymbolPtr = std::shared_ptr<ISymbol>;

// Element "symbol": "scancode" (the decimal character code, also the glyph's name and key),
// "left", "top", "width", "height", "wleft", "wright". A scancode that is not a decimal
// number stays the key, with code 0 and nothing else read.
class TSymbol : public TPersistObject, public virtual ISymbol {
 public:
  void Initialize() override;

  int GetCode() const override { return code_; }
  void SetCode(int code) override { code_ = code; }
  TRect GetRect() const override { return rect_; }
  void SetRect(const TRect& rect) override { rect_ = rect; }
  int GetWidth() const override { return rect_.Right - rect_.Left; }
  int GetHeight() const override { return rect_.Bottom - rect_.Top; }
  int GetLeftSpace() const override { return left_space_; }
  int GetRightSpace() const override { return right_space_; }
  void SetLeftSpace(int space) override { left_space_ = space; }
  void SetRightSpace(int space) override { right_space_ = space; }

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;

 private:
  int code_ = 0;
  TRect rect_{};
  int left_space_ = 0;
  int right_space_ = 0;
};

class ISymbolCollection : public virtual ICollection {
 public:
  // By index or by key (the decimal code text); nil when absent.
  virtual SymbolPtr GetSymbol(const Variant& key) const = 0;
  // Adds under the symbol's name; false when the name is present.
  virtual bool AddSymbol(const SymbolPtr& symbol) = 0;
};

// A font's glyph table: "symbols" > "symbol".
class TSymbolCollection : public TStaticCreationPersistItemCollection,
                          public virtual ISymbolCollection {
 public:
  void Initialize() override;

  SymbolPtr GetSymbol(const Variant& key) const override;
  bool AddSymbol(const SymbolPtr& symbol) override;

 protected:
  void AddLoadedItem(const std::shared_ptr<IInterface>& item) override;
};

}  // namespace qm
