/*
 * Keeps the selection and the scroll position in step with a list of named texts. Deleting and
 * clearing adjust the selection but not the top row, so the caller has to call ClampTopIndex after
 * them; keyboard moves scroll and clamp by themselves.
 */
#include "widgets/controls/list_box_rows.h"

#include <algorithm>

#include "platform/messages.h"

namespace qm {

bool TListBoxRows::Add(std::string_view text, std::string_view name) {
  return items_.Add(std::string(text), name.empty(), -1, name);
}

bool TListBoxRows::Delete(const Variant& key) {
  int index = -1;
  if (key.kind() == Variant::Kind::Int) {
    const std::int64_t value = key.AsInt();
    // Compared as 64 bits before narrowing, so a huge key cannot wrap round to a valid index.
    if (value >= 0 && value < Count()) index = static_cast<int>(value);
  } else if (key.kind() == Variant::Kind::String) {
    index = items_.IndexOf(key.StringView());
  }
  if (index < 0) return false;
  items_.DeleteAt(index);
  if (Count() == 0) {
    item_index_ = -1;
  } else if (index < item_index_) {
    --item_index_;
  } else if (index == item_index_) {
    // The following row takes over the index and the selection. With 5 rows and row 4 deleted,
    // min(4, 3) selects the new last row.
    item_index_ = std::min(index, Count() - 1);
  }
  return true;
}

// A fresh list starts with index 0 selected, a cleared one with none, so rows added afterwards
// stay unselected until an index is set or a key moves there.
void TListBoxRows::Clear() {
  items_.Clear();
  item_index_ = -1;
}

bool TListBoxRows::SetItemIndex(int index) {
  if (index < 0 || index >= Count() || index == item_index_) return false;
  item_index_ = index;
  return true;
}

// Takes the index unchecked: ClampTopIndex limits it from above and FirstShown reads a negative
// one as 0.
bool TListBoxRows::SetTopIndex(int index) {
  if (index == top_index_) return false;
  top_index_ = index;
  return true;
}

void TListBoxRows::ClampTopIndex() {
  if (Count() - visible_rows_ < top_index_) top_index_ = std::max(0, Count() - visible_rows_);
}

int TListBoxRows::LastShown() const {
  return std::min(FirstShown() + visible_rows_ - 1, Count() - 1);
}

bool TListBoxRows::NavigationKey(std::uintptr_t key) {
  int next = item_index_;
  switch (key) {
    case platform::VK_END:
      if (item_index_ < Count() - 1) next = Count() - 1;
      break;
    case platform::VK_HOME:
      if (item_index_ >= 1) next = 0;
      break;
    case platform::VK_UP:
      if (item_index_ >= 1) next = item_index_ - 1;
      break;
    case platform::VK_DOWN:
      if (item_index_ < Count() - 1) next = item_index_ + 1;
      break;
    default:
      return false;
  }
  if (next == item_index_) return false;
  item_index_ = next;
  ScrollToSelection();
  return true;
}

void TListBoxRows::ScrollToSelection() {
  if (item_index_ < top_index_) {
    top_index_ = item_index_;
  } else if (item_index_ >= top_index_ + visible_rows_ - 1) {
    // Puts the selection on the last visible row: row 7 with 4 visible rows gives top 4, showing 4
    // to 7.
    top_index_ = item_index_ - visible_rows_ + 1;
  }
  ClampTopIndex();
}

}  // namespace qm
