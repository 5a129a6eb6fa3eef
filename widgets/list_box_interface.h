#pragma once

// How screens fill and query a list box.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.h"
#include "widgets/widget.h"

namespace qm {

class IListBoxControl : public virtual IWidget {
 public:
  // The row text (UTF-8) by index or name; empty when there is no such row.
  virtual std::string GetItem(const Variant& key) = 0;
  // Appends Text under Name (empty: the next automatic name); a taken name adds nothing.
  // Answers Text.
  virtual std::string AddItem(std::string_view text, std::string_view name) = 0;
  // By index or name; a key that names no row does nothing.
  virtual void DeleteItem(const Variant& key) = 0;
  // Every row; no row is selected afterwards.
  virtual void Clear() = 0;
  // Ignored unless 0 <= Index < the number of rows. Reports nothing.
  virtual void SetItemIndex(int index) = 0;
  // -1 for none.
  virtual int GetItemIndex() = 0;
};
using ListBoxControlPtr = std::shared_ptr<IListBoxControl>;

}  // namespace qm
