#pragma once

// The rows of a list box with its selection and scroll position: the rules alone, without
// pictures or input. The list box control draws and drives it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/collections.h"
#include "engine/core/variant.h"

namespace qm {

class TListBoxRows {
 public:
  int Count() const { return items_.GetCount(); }
  // The row text (UTF-8) by index or name; empty when there is no such row.
  std::string Item(const Variant& key) const { return items_.GetItem(key); }
  const std::string& ItemAt(int index) const { return items_.GetItemAt(index); }

  // Appends Text under Name (an empty name takes the next automatic one); a taken name adds
  // nothing. False when nothing was added.
  bool Add(std::string_view text, std::string_view name);
  // Deletes the row of an integer key (its index) or string key (its name); a key that
  // names no row does nothing. The selection stays on the row it was on, or on the new last
  // row when the selected last row goes; -1 when no row is left. False when nothing was
  // deleted.
  bool Delete(const Variant& key);
  // Every row; the selection becomes -1.
  void Clear();

  // -1 for none.
  int ItemIndex() const { return item_index_; }
  // Ignored unless 0 <= Index < Count(); true when the selection changed.
  bool SetItemIndex(int index);
  int TopIndex() const { return top_index_; }
  // True when the top row changed.
  bool SetTopIndex(int index);
  int VisibleRows() const { return visible_rows_; }
  void SetVisibleRows(int rows) { visible_rows_ = rows; }

  // Pulls the top row back when rows below it went, so no empty page shows.
  void ClampTopIndex();
  bool CanScrollUp() const { return top_index_ > 0; }
  bool CanScrollDown() const { return top_index_ + visible_rows_ < Count(); }
  // The first row shown and the last one (inclusive; below the first when none shows).
  int FirstShown() const { return top_index_ > 0 ? top_index_ : 0; }
  int LastShown() const;

  // The keyboard: End, Home, Up, Down as window key codes. True when the selection moved
  // (the view then follows it); false for other keys and at the ends.
  bool NavigationKey(std::uintptr_t key);

 private:
  void ScrollToSelection();

  TStringCollection items_;
  int item_index_ = 0;
  int top_index_ = 0;
  int visible_rows_ = 0;
};

}  // namespace qm
