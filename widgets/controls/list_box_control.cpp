/*
 * Shows rows of text in a box, lets the mouse, the keyboard and two buttons select and scroll
 * them, and tells the owner's event handler about it. The rows, the selection and the top row live
 * in rows_; the code here adds geometry, drawing and events. LoadData gives the row height and
 * SetOwner then finds the children and works out how many rows fit, so the data must be loaded
 * first. Changes to the rows or the top row end in UpdateScrollButtons, which brings the top row
 * back into range before it sets the buttons.
 */
#include "widgets/controls/list_box_control.h"

#include "engine/objects/storage_values.h"
#include "platform/messages.h"
#include "widgets/control_events.h"
#include "widgets/core/widget_values.h"

namespace qm {

void TListBoxControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  // Asked after the base load, so the default follows the height as it stands then: 200 pixels
  // give rows of 20.
  row_height_ = ReadStorageInt(storage, "rowheight", GetHeight() / 10);
  color_ = ReadStorageColor(storage, "color", 0);
  selected_color_ = ReadStorageColor(storage, "selectedcolor", 0);
}

void TListBoxControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  WriteStorageInt(storage, "rowheight", row_height_);
  WriteStorageColor(storage, "color", color_);
  WriteStorageColor(storage, "selectedcolor", selected_color_);
}

void TListBoxControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  selected_background_ = FindWidget("image_selectedbackground");
  content_box_ = FindWidget("image_contentbox");
  // The kept pictures were made with the template found before, so they go when the children are
  // looked up anew.
  pictures_.Clear();
  if (content_box_) {
    content_x_ = RoundToInt(content_box_->GetLeft());
    content_y_ = RoundToInt(content_box_->GetTop());
    // Whole rows only: a box 205 high with rows of 20 takes 10. A row height of zero or less gives
    // no visible rows instead of a division by zero.
    rows_.SetVisibleRows(row_height_ > 0 ? content_box_->GetHeight() / row_height_ : 0);
  } else {
    content_x_ = 0;
    content_y_ = 0;
    rows_.SetVisibleRows(row_height_ > 0 ? GetHeight() / row_height_ : 0);
  }
  UpdateScrollButtons();
}

void TListBoxControl::Detach() {
  selected_background_.reset();
  content_box_.reset();
  pictures_.Clear();
  TControlWidget::Detach();
}

bool TListBoxControl::IsTabStop() { return TControlWidget::IsTabStop() && IsVisible() && IsEnabled(); }

// Returns the given text also when the name was taken and no row was added.
std::string TListBoxControl::AddItem(std::string_view text, std::string_view name) {
  rows_.Add(text, name);
  UpdateScrollButtons();
  return std::string(text);
}

void TListBoxControl::DeleteItem(const Variant& key) {
  if (!rows_.Delete(key)) return;
  UpdateScrollButtons();
}

void TListBoxControl::Clear() {
  rows_.Clear();
  UpdateScrollButtons();
}

void TListBoxControl::SetItemIndex(int index) {
  if (rows_.SetItemIndex(index)) SetChanged(true);
}

void TListBoxControl::SetTopIndex(int index) {
  if (rows_.SetTopIndex(index)) SetChanged(true);
}

void TListBoxControl::UpdateScrollButtons() {
  SetChanged(true);
  // Must come before the buttons are set, as both tests read the top row. With 10 rows, 4 visible
  // and the top at 8, the top goes back to 6 and only the up button stays enabled.
  rows_.ClampTopIndex();
  if (const WidgetPtr up = FindWidget("button_up")) up->SetEnabled(rows_.CanScrollUp());
  if (const WidgetPtr down = FindWidget("button_down")) down->SetEnabled(rows_.CanScrollDown());
}

void TListBoxControl::Draw(const SurfacePtr& surface, int x, int y) {
  TControlWidget::Draw(surface, x, y);
  const auto text_template = std::dynamic_pointer_cast<ITextWidget>(FindWidget("text"));
  if (!text_template || !surface) return;
  const int rx = x + content_x_;
  const int ry = y + content_y_;
  const int first = rows_.FirstShown();
  const int last = rows_.LastShown();
  // With no rows, last is below first and nothing is drawn. Picture slots count from the first
  // shown row, so scrolling renders a slot again when its text differs.
  for (int i = first; i <= last; ++i) {
    const int row_y = ry + (i - first) * row_height_;
    const bool selected = i == rows_.ItemIndex();
    if (selected && selected_background_) {
      selected_background_->Draw(surface, RoundToInt(selected_background_->GetAnchorLeft()) + rx,
                                 RoundToInt(selected_background_->GetAnchorTop()) + row_y);
    }
    pictures_.Draw(static_cast<std::size_t>(i - first), *text_template, rows_.ItemAt(i),
                   selected ? selected_color_ : color_, surface, rx, row_y);
  }
}

// With content_y_ 5, rows of 20 and first shown row 3, a dy of 47 gives row 3 + 42 / 20 = 5. In a
// short list the result can lie past the last row; SetItemIndex ignores such an index.
int TListBoxControl::RowAtPoint(const TPoint& point) {
  const int dx = point.X - RoundToInt(GetLeft());
  const int dy = point.Y - RoundToInt(GetTop());
  if (dx < content_x_ || dy < content_y_ || dy > content_y_ + rows_.VisibleRows() * row_height_) return -1;
  // Has to stay ahead of the division below.
  if (row_height_ <= 0) return -1;
  return rows_.FirstShown() + (dy - content_y_) / row_height_;
}

bool TListBoxControl::MouseUp(const TPoint& point, std::uintptr_t, int) {
  const int row = RowAtPoint(point);
  if (row < 0) return false;
  SetItemIndex(row);
  ReportToOwner(evListBoxSelect);
  return true;
}

bool TListBoxControl::MouseDoubleClick(const TPoint& point, std::uintptr_t, int) {
  if (RowAtPoint(point) < 0) return false;
  ReportToOwner(evListBoxDoubleClick);
  return true;
}

bool TListBoxControl::KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t) {
  if (!IsFocused() || message != platform::WM_KEYDOWN) return false;
  // At either end the selection cannot move, so the key counts as unhandled and nothing is
  // reported.
  if (!rows_.NavigationKey(wparam)) return false;
  SetChanged(true);
  ReportToOwner(evListBoxSelect);
  // NavigationKey may have moved the top row to follow the selection, so the buttons are set
  // again.
  UpdateScrollButtons();
  return true;
}

void TListBoxControl::OnEvent(const WidgetPtr& sender, int, const ParamCollectionPtr&) {
  if (!sender) return;
  if (sender->GetName() == "button_up") {
    SetTopIndex(rows_.TopIndex() - 1);
  } else if (sender->GetName() == "button_down") {
    SetTopIndex(rows_.TopIndex() + 1);
  } else {
    return;
  }
  UpdateScrollButtons();
}

GameScreenOwnerPtr TListBoxControl::GetGameScreenOwner() {
  const EventHandlerPtr handler = HasOwner() ? OwnerRaw()->GetEventHandler() : nullptr;
  return handler ? handler->GetGameScreenOwner() : nullptr;
}

// Goes to the owner's handler with the list box as sender, while the children report to the list
// box through its own GetEventHandler. Without an owner or a handler the report is dropped.
void TListBoxControl::ReportToOwner(int code) {
  const EventHandlerPtr handler = HasOwner() ? OwnerRaw()->GetEventHandler() : nullptr;
  if (handler) handler->OnEvent(Self(), code, nullptr);
}

}  // namespace qm
