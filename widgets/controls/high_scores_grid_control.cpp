/*
 * Draws the records of a table as rows of text, each column using a child text widget as template
 * for position and look. LoadData builds the column list and SetRecordTable supplies the table;
 * Draw then reads the records afresh every time. cells_ runs parallel to the columns and keeps
 * each cell's last value and text, so only changed values are converted again. Whatever replaces
 * the columns, the table or the owner must clear cells_.
 */
#include "widgets/controls/high_scores_grid_control.h"

#include "engine/objects/storage_values.h"
#include "engine/text/number_text.h"
#include "widgets/core/widget_values.h"
#include "widgets/text_widget_interface.h"

namespace qm {

void TGridColumnCollection::AddColumn(std::string_view name, std::string_view widget_name) {
  columns_.push_back({std::string(name), std::string(widget_name)});
}

void THighScoresGridControl::ClearContents() {
  TControlWidget::ClearContents();
  columns_.ClearColumns();
  cells_.clear();
}

void THighScoresGridControl::LoadData(const HierStoragePtr& storage) {
  TControlWidget::LoadData(storage);
  // The default is an integer division: a grid 405 high gets rows of 40. It follows the base's
  // LoadData, and the row height in turn is the default for font_height.
  row_height_ = ReadStorageInt(storage, "rowheight", GetHeight() / 10);
  font_height_ = ReadStorageInt(storage, "font_height", row_height_);
  color_ = ReadStorageColor(storage, "color", 0);
  selected_color_ = ReadStorageColor(storage, "selectedcolor", 0);
  formatted_column_ = ReadStorageString(storage, "column_name_with_format_number", "");
  // Cleared before the early return below, so loading data without a "columns" child leaves no
  // columns from an earlier load.
  columns_.ClearColumns();
  cells_.clear();
  const HierStoragePtr columns = storage ? storage->GetChild("columns", 0) : nullptr;
  if (!columns) return;
  const int count = columns->GetChildCount("column");
  for (int i = 0; i < count; ++i) {
    const HierStoragePtr column = columns->GetChild("column", i);
    columns_.AddColumn(ReadStorageString(column, "name", ""), ReadStorageString(column, "widgetname", ""));
  }
}

void THighScoresGridControl::SaveData(const HierStoragePtr& storage) {
  TControlWidget::SaveData(storage);
  WriteStorageInt(storage, "rowheight", row_height_);
  WriteStorageInt(storage, "font_height", font_height_);
  WriteStorageColor(storage, "color", color_);
  WriteStorageColor(storage, "selectedcolor", selected_color_);
  WriteStorageString(storage, "column_name_with_format_number", formatted_column_, !formatted_column_.empty());
  if (!storage || columns_.Columns().empty()) return;
  const HierStoragePtr columns = storage->AddChild("columns");
  for (const TGridColumn& column : columns_.Columns()) {
    const HierStoragePtr element = columns->AddChild("column");
    WriteStorageString(element, "name", column.name);
    WriteStorageString(element, "widgetname", column.widget_name);
  }
}

void THighScoresGridControl::DoGetProperty(std::string_view name, Variant& value) {
  if (name == "recordtable") {
    // With no table the property reads as an explicit null rather than a variant holding an empty
    // pointer.
    value = table_ ? Variant(table_) : Variant::MakeNull();
  } else {
    TControlWidget::DoGetProperty(name, value);
  }
}

void THighScoresGridControl::DoSetProperty(std::string_view name, const Variant& value) {
  if (name == "recordtable") {
    SetRecordTable(value.AsInterface<IRecordTable>());
  } else {
    TControlWidget::DoSetProperty(name, value);
  }
}

void THighScoresGridControl::SetRecordTable(const RecordTablePtr& table) {
  table_ = table;
  // Each write makes the cells anew, so a new separator or table shows.
  cells_.clear();
  SetChanged(true);
}

void THighScoresGridControl::SetOwner(const WidgetOwnerPtr& owner) {
  TControlWidget::SetOwner(owner);
  // Draw looks the templates up by name on each call, so a new owner needs no more than dropping
  // the cells made from the old templates.
  cells_.clear();
}

void THighScoresGridControl::Detach() {
  cells_.clear();
  TControlWidget::Detach();
}

std::string THighScoresGridControl::CellText(const Variant& value, bool formatted) {
  // An empty value gives an empty text, which Draw skips.
  if (value.IsEmpty()) return {};
  std::string text = value.AsString();
  if (!formatted) return text;
  if (const auto number = value.TryInt()) return FormatThousands(*number);
  // A damaged score file can hold anything here: show it as it is.
  return text;
}

void THighScoresGridControl::Draw(const SurfacePtr& surface, int x, int y) {
  if (!table_ || !surface) return;
  const RecordCollectionPtr records = table_->GetRecords();
  if (!records) return;
  // Compared with the row number below; a negative index matches no row, and all are then drawn in
  // the ordinary colour.
  const int last_added = table_->GetLastAddedIndex();
  const auto& columns = columns_.Columns();
  // Grown to one entry per column, including columns skipped below, so cells_[c] belongs to
  // columns[c].
  if (cells_.size() < columns.size()) cells_.resize(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const TGridColumn& column = columns[c];
    const auto cell_template = std::dynamic_pointer_cast<ITextWidget>(FindWidget(column.widget_name));
    if (column.widget_name.empty() || !cell_template) continue;
    const bool formatted = column.name == formatted_column_;
    // The template's own position, moved by the drawing origin, is the place of the first row.
    const int left = RoundToInt(cell_template->GetAnchorLeft()) + x;
    const int top = RoundToInt(cell_template->GetAnchorTop()) + y;
    TColumnCells& cells = cells_[c];
    const auto count = static_cast<std::size_t>(records->GetCount());
    // Both lists grow together and do not shrink here; after the table gets shorter, the entries
    // past count are simply not visited.
    if (cells.values.size() < count) {
      cells.values.resize(count);
      cells.texts.resize(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
      // Records are fetched by number, passed as a 64-bit integer variant.
      const RecordPtr record = records->GetRecord(Variant(static_cast<std::int64_t>(i)));
      const ParamCollectionPtr params = record ? record->GetParams() : nullptr;
      const ParamPtr param = params ? params->FindParam(column.name) : nullptr;
      // A record without this value leaves its cell blank. The rows below don't move up, because
      // their height comes from the record's index.
      if (!param) continue;
      const Variant& value = param->GetValue();
      // The second test covers a cell not filled yet, whose stored value could compare equal to
      // the record's and would then keep its empty text.
      if (!(cells.values[i] == value) || cells.values[i].IsUnassigned()) {
        cells.values[i] = value;
        cells.texts[i] = CellText(value, formatted);
      }
      if (cells.texts[i].empty()) continue;
      const int row = static_cast<int>(i);
      // Row 3 with a top of 50 and a row height of 20 is drawn at 110. The index i also picks the
      // cell's picture, so it must be the same one used for texts.
      cells.pictures.Draw(i, *cell_template, cells.texts[i], row == last_added ? selected_color_ : color_, surface,
                          left, top + row_height_ * row);
    }
  }
}

}  // namespace qm
