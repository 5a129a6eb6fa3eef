#pragma once

// The high-score grid: the records of one score table as rows of text, one template text
// widget per column, with the record added last in its own colour.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/controls/control_widget.h"
#include "widgets/controls/text_row_pictures.h"
#include "widgets/record_interfaces.h"

namespace qm {

struct TGridColumn {
  std::string name;         // the record value shown
  std::string widget_name;  // the child text widget that shows it
};

class TGridColumnCollection {
 public:
  void AddColumn(std::string_view name, std::string_view widget_name);
  void ClearColumns() { columns_.clear(); }
  const std::vector<TGridColumn>& Columns() const { return columns_; }

 private:
  std::vector<TGridColumn> columns_;
};

// "HighScoresGridControl". Storage keys, after the control base's:
//   "rowheight"                       integer  height div 10  pixels between records
//                                                             (saved always)
//   "font_height"                     integer  row height     kept for the data; not drawn
//   "color"                           colour   0              text of ordinary records
//   "selectedcolor"                   colour   0              text of the record added last
//   "column_name_with_format_number"  text     ""             the column shown with the
//                                                             language's thousands separator
//                                                             (saved when not empty)
//   child "columns" > "column" with "name" and "widgetname": per column the record value
//   and the child text widget (a hidden template) that shows it (saved when any)
// Property "recordtable" (an IRecordTable, read and write). Only the records are drawn; the
// children are templates. Values are shown as written; a formatted value that is no
// integer shows its text.
class THighScoresGridControl : public TControlWidget {
 public:
  void ClearContents() override;
  void SetOwner(const WidgetOwnerPtr& owner) override;
  void Detach() override;
  void Draw(const SurfacePtr& surface, int x, int y) override;

  const TGridColumnCollection& Columns() const { return columns_; }
  void SetRecordTable(const RecordTablePtr& table);

 protected:
  void LoadData(const HierStoragePtr& storage) override;
  void SaveData(const HierStoragePtr& storage) override;
  void DoGetProperty(std::string_view name, Variant& value) override;
  void DoSetProperty(std::string_view name, const Variant& value) override;

 private:
  // The text of a record value in a column; empty for none.
  static std::string CellText(const Variant& value, bool formatted);

  std::int32_t row_height_ = 0;
  std::int32_t font_height_ = 0;
  std::uint32_t color_ = 0;
  std::uint32_t selected_color_ = 0;
  std::string formatted_column_;
  TGridColumnCollection columns_;
  RecordTablePtr table_;
  // Per column: a picture per record, and the value each cell's text was made from, so an
  // unchanged cell is neither formatted nor drawn again.
  struct TColumnCells {
    TTextRowPictures pictures;
    std::vector<Variant> values;
    std::vector<std::string> texts;
  };
  std::vector<TColumnCells> cells_;
};

}  // namespace qm
