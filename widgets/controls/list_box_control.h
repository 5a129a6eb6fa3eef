#pragma once

// The list box: named text rows in a fixed number of visible rows, with a selection, two
// scroll buttons and keyboard navigation.

#include <cstdint>

#include "widgets/controls/control_widget.h"
#include "widgets/controls/list_box_rows.h"
#include "widgets/controls/text_row_pictures.h"
#include "widgets/event_handler.h"
#include "widgets/list_box_interface.h"

namespace qm {

// "ListBoxControl". Storage keys, after the control base's (all always saved):
//   "rowheight"      integer  height div 10  pixels from one row to the next
//   "color"          colour   0              text colour of the rows
//   "selectedcolor"  colour   0              text colour of the selected row
// Children it uses by name:
//   "text"                      the row template (a text widget); keep it hidden
//   "image_selectedbackground"  drawn behind the selected row, at its anchor within the row
//   "image_contentbox"          the area the rows fill (else the whole control)
//   "button_up", "button_down"  scroll one row; enabled only while there is more that way
// Rows are not stored. A release over a row selects it and reports evListBoxSelect (also
// below the last row, without a change); a double click over a row reports
// evListBoxDoubleClick. While focused, End, Home, Up and Down move the selection, report
// evListBoxSelect and scroll it into view. The scroll buttons report to the list box itself.
class TListBoxControl : public TControlWidget,
                        public virtual IListBoxControl,
                        public virtual IEventHandler {
 public:
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;
  bool IsTabStop() override;
  bool KeyMessage(std::uint32_t message, std::uintptr_t wparam, std::intptr_t lparam) override;
  EventHandlerPtr GetEventHandler() override { return As<IEventHandler>(); }

  // IListBoxControl
  std::string GetItem(const Variant& key) override { return rows_.Item(key); }
  std::string AddItem(std::string_view text, std::string_view name) override;
  void DeleteItem(const Variant& key) override;
  void Clear() override;
  void SetItemIndex(int index) override;
  int GetItemIndex() override { return rows_.ItemIndex(); }

  // IEventHandler
  void OnEvent(const WidgetPtr& sender, int code, const ParamCollectionPtr& params) override;
  IEngine* GetEngine() override { return TControlWidget::GetEngine(); }
  GameScreenOwnerPtr GetGameScreenOwner() override;

  const TListBoxRows& Rows() const { return rows_; }
  // The row under Point (the owner's space); -1 left of or above the rows or below the
  // visible ones.
  int RowAtPoint(const TPoint& point);

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  bool MouseUp(const TPoint& point, std::uintptr_t keys, int button) override;
  bool MouseDoubleClick(const TPoint& point, std::uintptr_t keys, int button) override;

 private:
  void UpdateScrollButtons();
  void SetTopIndex(int index);
  void ReportToOwner(int code);

  TListBoxRows rows_;
  TTextRowPictures pictures_;
  std::int32_t row_height_ = 0;
  std::uint32_t color_ = 0;
  std::uint32_t selected_color_ = 0;
  int content_x_ = 0;
  int content_y_ = 0;
  WidgetPtr selected_background_;
  WidgetPtr content_box_;
};

}  // namespace qm
