/*
 * Builds the widgets of a nonogram board and changes their look as play goes on. Build makes the
 * cells first, then the clue digits, which take their place from the first cell of their line, and
 * adds them to the two groups given to SetGroups. Cells are found again through a row-major
 * vector, digits by name in their group, and a pointer position by asking the cell widgets in
 * turn. The vector and the two sizes change together, because Cell checks its bounds against the
 * sizes.
 */
#include "puzzle/board/board_widgets.h"

#include "engine/core/abstract_object.h"
#include "engine/objects/param_collection.h"
#include "widgets/core/widget_values.h"
#include "widgets/widget_collection.h"

namespace qm {
namespace {

ParamCollectionPtr NameParams(const std::string& name) {
  auto params = CreateObject<TParamCollection>();
  params->SetParam("name", Variant(name));
  return params;
}

std::string CellName(CellPos cell) { return std::to_string(cell.row) + "_" + std::to_string(cell.col); }

void PlaceWidget(IWidget& widget, BoardPoint place) {
  widget.SetAnchorLeft(place.left);
  widget.SetAnchorTop(place.top);
}

BoardPoint PlaceOf(IWidget& widget) {
  return {RoundToInt(widget.GetAnchorLeft()), RoundToInt(widget.GetAnchorTop())};
}

}  // namespace

void ClearWidgetGroup(const WidgetPtr& group) {
  const WidgetCollectionPtr children = group ? group->GetChildren() : nullptr;
  if (!children) return;
  // Marking leaves the list as it is, so the indexes hold for the whole loop; removal follows once
  // it is done.
  for (int i = 0; i < children->GetCount(); ++i) {
    if (const WidgetPtr child = children->GetWidgetByIndex(i)) child->SetDead(true);
  }
  children->RemoveDead();
  children->Clear();
}

void TNonogramBoardWidgets::SetGroups(WidgetPtr cells, WidgetPtr digits) {
  cells_group_ = std::move(cells);
  digits_group_ = std::move(digits);
}

void TNonogramBoardWidgets::Release() {
  cells_.clear();
  // With both sizes at 0, Cell answers nil for any place and does not index the emptied vector.
  rows_ = 0;
  cols_ = 0;
}

void TNonogramBoardWidgets::Clear() {
  Release();
  ClearWidgetGroup(cells_group_);
  ClearWidgetGroup(digits_group_);
}

void TNonogramBoardWidgets::Build(IWidgetOwner& factories, const NonogramBoard& board,
                                  const NonogramLayout& layout) {
  const WidgetCollectionPtr cells = cells_group_ ? cells_group_->GetChildren() : nullptr;
  const WidgetCollectionPtr digits = digits_group_ ? digits_group_->GetChildren() : nullptr;
  // Checked before Clear, so a missing group leaves the present widgets standing.
  if (!cells || !digits) return;
  Clear();
  rows_ = board.Rows();
  cols_ = board.Cols();
  // Slots start as nil, and one stays nil when its template is missing; the users of Cell test for
  // that.
  cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), nullptr);
  const std::string size = GridDefName(rows_, cols_);

  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      const CellPos pos{r, c};
      const std::string& code = board.Picture().Code(pos);
      WidgetPtr cell = factories.CreateWidgetFromFactory("cell" + size + "_" + code, NameParams(CellName(pos)));
      if (!cell) continue;
      PlaceWidget(*cell, layout.CellPlace(r, c, cell->GetWidth(), cell->GetHeight()));
      cell->SetExtraParam("row", Variant(r));
      cell->SetExtraParam("col", Variant(c));
      cell->SetProperty("state", Variant("closed"));
      cells->AddWidget(cell);
      // On a board of 10 columns the cell {2, 3} goes to slot 23. The pointer is moved out last,
      // as the lines above still need it.
      cells_[static_cast<std::size_t>(r * cols_ + c)] = std::move(cell);
    }
  }

  const std::string digit_template = "digit" + size;
  // Shared by both directions: a row clue is placed from the reference cell and the digit's width,
  // a column clue from the reference cell and the digit's height. It relies on a reference that is
  // not nil, which the loops below check.
  const auto add_digit = [&](const NonogramClue& clue, const WidgetPtr& reference, bool row_clue) {
    auto params = NameParams(clue.name);
    params->SetParam("text", Variant(clue.text));
    WidgetPtr digit = factories.CreateWidgetFromFactory(digit_template, params);
    if (!digit) return;
    const BoardPoint first = PlaceOf(*reference);
    PlaceWidget(*digit, row_clue ? layout.RowCluePlace(first, digit->GetWidth(), clue.index)
                                 : layout.ColumnCluePlace(first, digit->GetHeight(), clue.index));
    // The value of the order is used as a character code and stored as text of one character.
    const Variant order(std::string(1, static_cast<char>(clue.order)));
    digit->SetExtraParam("order", order);
    digit->SetExtraParam("row", Variant(clue.row));
    digit->SetExtraParam("col", Variant(clue.col));
    digit->SetExtraParam("orderon", order);
    digit->SetExtraParam("rowon", Variant(clue.row));
    digit->SetExtraParam("colon", Variant(clue.col));
    digits->AddWidget(digit);
  };
  for (int r = 0; r < rows_; ++r) {
    const WidgetPtr reference = Cell({r, 0});
    // A line whose first cell is missing gets no digits, since there is no place to measure from.
    if (!reference) continue;
    for (const NonogramClue& clue : board.RowClues(r)) add_digit(clue, reference, true);
  }
  for (int c = 0; c < cols_; ++c) {
    const WidgetPtr reference = Cell({0, c});
    if (!reference) continue;
    for (const NonogramClue& clue : board.ColumnClues(c)) add_digit(clue, reference, false);
  }
}

WidgetPtr TNonogramBoardWidgets::Cell(CellPos cell) const {
  if (cell.row < 0 || cell.row >= rows_ || cell.col < 0 || cell.col >= cols_) return nullptr;
  return cells_[static_cast<std::size_t>(cell.row * cols_ + cell.col)];
}

std::optional<CellPos> TNonogramBoardWidgets::FindCellAt(const TPoint& point) const {
  const WidgetCollectionPtr cells = cells_group_ ? cells_group_->GetChildren() : nullptr;
  if (!cells) return std::nullopt;
  for (int i = 0; i < cells->GetCount(); ++i) {
    const WidgetPtr cell = cells->GetWidgetByIndex(i);
    if (!cell || !cell->HitTest(point, false)) continue;
    const auto row = PropertyInt(cell->GetProperty("row"));
    const auto col = PropertyInt(cell->GetProperty("col"));
    // A widget that is hit but has no row or column ends the search; the widgets after it are not
    // tried.
    if (!row || !col) return std::nullopt;
    return CellPos{*row, *col};
  }
  return std::nullopt;
}

WidgetPtr TNonogramBoardWidgets::Digit(std::string_view clue_name) const {
  const WidgetCollectionPtr digits = digits_group_ ? digits_group_->GetChildren() : nullptr;
  if (!digits) return nullptr;
  // The clue name "l3_0" looks up the widget "digitl3_0", so this depends on the digit template
  // naming its widget that way.
  std::string name = "digit";
  name += clue_name;
  return digits->GetWidgetByName(name);
}

void TNonogramBoardWidgets::SetCellState(CellPos cell, std::string_view state) {
  if (const WidgetPtr widget = Cell(cell)) widget->SetProperty("state", Variant(state));
}

// The cell where the row and column meet is set twice, to the same value.
void TNonogramBoardWidgets::HighlightCross(CellPos cell, bool on) {
  const Variant highlight(on ? "yes" : "no");
  for (int r = 0; r < rows_; ++r) {
    if (const WidgetPtr widget = Cell({r, cell.col})) widget->SetProperty("highlight", highlight);
  }
  for (int c = 0; c < cols_; ++c) {
    if (const WidgetPtr widget = Cell({cell.row, c})) widget->SetProperty("highlight", highlight);
  }
  const auto light = [on](const WidgetPtr& digit) {
    if (!digit) return;
    if (const WidgetPtr mark = digit->FindWidget("digit_on")) mark->SetVisible(on);
  };
  // Clue indexes are tried up to the length of the line, without asking the board how many clues
  // there are. Names that have no digit come back nil and are passed over.
  for (int r = 0; r < rows_; ++r) light(Digit(ClueName(ClueOrder::kColumn, r, cell.col)));
  for (int c = 0; c < cols_; ++c) light(Digit(ClueName(ClueOrder::kRow, cell.row, c)));
}

void TNonogramBoardWidgets::HideLineDigits(const std::vector<NonogramClue>& clues) {
  for (const NonogramClue& clue : clues) {
    if (const WidgetPtr digit = Digit(clue.name)) digit->SetVisible(false);
  }
}

void TNonogramBoardWidgets::CrossDigit(const NonogramClue& clue) {
  if (const WidgetPtr digit = Digit(clue.name)) digit->SetProperty("crossed", Variant(-1));
}

}  // namespace qm
