/*
 * Holds a sheet's cells in memory as rows of Cell vectors, with their texts interned in texts_.
 * Each row records its last content column, and lastColumns_ counts how many rows end at each
 * column, so lastRow and lastColumn need no scan of every cell. reaching_ holds one byte per row,
 * set when the row has a formula reaching other rows; row changes are then followed only through
 * those rows. Every structural edit goes through change, which checks the bounds and lets formulas
 * follow while cells still stand at their old places. It then moves the cells and finally tells
 * the listener. insertCopies builds on change, filling the gap it opens with copies of rows or
 * columns.
 */
#include "sheet/worksheet.h"

#include "sheet/area_list.h"
#include "sheet/cell_address.h"
#include "sheet/cell_text.h"
#include "sheet/cell_styles.h"
#include "sheet/day_serial.h"
#include "sheet/sheet_error.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace sheet {
namespace {

std::string numberText(double number) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

Worksheet::Worksheet(std::string name, std::string part, CellStyles& styles, bool system1904)
    : name_(std::move(name)), part_(std::move(part)), styles_(styles), system1904_(system1904) {}

// Returns the 1-based column of the last cell with content, or 0 when the row has none.
int Worksheet::Row::findLastContent() const {
  for (int column = static_cast<int>(cells.size()); column >= 1; --column)
    if (cells[static_cast<std::size_t>(column - 1)].hasContent()) return column;
  return 0;
}

// Rows whose cells hold only styles have lastContent 0 and do not count.
int Worksheet::lastRow() const {
  for (int row = static_cast<int>(rows_.size()); row >= 1; --row)
    if (rows_[static_cast<std::size_t>(row - 1)].lastContent > 0) return row;
  return 0;
}

// The map is ordered, so its last key is the greatest column any row ends at.
int Worksheet::lastColumn() const { return lastColumns_.empty() ? 0 : lastColumns_.rbegin()->first; }

// Column 0 stands for a row without content and is never counted. An entry is erased at zero, so
// every key left is a column that some row ends at. For example, rows ending at 3, 3 and 7 give
// {3: 2, 7: 1}; emptying the row that ends at 7 leaves lastColumn at 3.
void Worksheet::countLastColumn(int column, int delta) {
  if (column <= 0) return;
  if ((lastColumns_[column] += delta) <= 0) lastColumns_.erase(column);
}

// Must follow every content edit of a stored row. It moves that row's count from its old last
// column to its new one.
void Worksheet::contentChanged(int row) {
  Row& line = rows_[static_cast<std::size_t>(row - 1)];
  const int now = line.findLastContent();
  if (now == line.lastContent) return;
  countLastColumn(line.lastContent, -1);
  countLastColumn(now, 1);
  line.lastContent = now;
}

// Rebuilds every count, for edits that can move each row's last column at once.
void Worksheet::recountLastColumns() {
  lastColumns_.clear();
  for (Row& row : rows_) {
    row.lastContent = row.findLastContent();
    countLastColumn(row.lastContent, 1);
  }
}

// A read path: it never grows the sheet, and gives null for any cell beyond the stored rows or
// cells.
const Cell* Worksheet::cellAt(int row, int column) const {
  if (row < 1 || column < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  const Row& line = rows_[static_cast<std::size_t>(row - 1)];
  if (column > static_cast<int>(line.cells.size())) return nullptr;
  return &line.cells[static_cast<std::size_t>(column - 1)];
}

// Grows rows_ and the row's cells as needed to reach the cell. Any address outside the grid
// throws.
Cell& Worksheet::cellFor(int row, int column) {
  if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
    throw Error("Celula (" + std::to_string(row) + ", " + std::to_string(column) + ") este in afara foii " + name_ +
                ".");
  if (static_cast<int>(rows_.size()) < row) rows_.resize(static_cast<std::size_t>(row));
  std::vector<Cell>& cells = rows_[static_cast<std::size_t>(row - 1)].cells;
  if (static_cast<int>(cells.size()) < column) cells.resize(static_cast<std::size_t>(column));
  return cells[static_cast<std::size_t>(column - 1)];
}

CellValue Worksheet::value(int row, int column) const {
  const Cell* cell = cellAt(row, column);
  if (!cell) return {};
  return CellValue{cell->kind, cell->number, texts_.text(cell->text)};
}

// Numbers come back in numberText form, Booleans as TRUE or FALSE, and texts and errors as their
// stored text.
std::string Worksheet::text(int row, int column) const {
  const CellValue shown = value(row, column);
  switch (shown.kind) {
    case CellValue::Kind::Number: return numberText(shown.number);
    case CellValue::Kind::Boolean: return shown.number != 0 ? "TRUE" : "FALSE";
    case CellValue::Kind::Text:
    case CellValue::Kind::Error: return shown.text;
    case CellValue::Kind::Empty: break;
  }
  return {};
}

std::optional<double> Worksheet::number(int row, int column) const {
  const CellValue shown = value(row, column);
  if (shown.kind == CellValue::Kind::Number || shown.kind == CellValue::Kind::Boolean) return shown.number;
  return std::nullopt;
}

// The serial is read in the workbook's date system; a cell without a number gives no date.
std::optional<std::chrono::year_month_day> Worksheet::date(int row, int column) const {
  const auto serial = number(row, column);
  if (!serial) return std::nullopt;
  return dateFromSerial(*serial, system1904_);
}

std::string Worksheet::formula(int row, int column) const {
  const Cell* cell = cellAt(row, column);
  // The formula is rendered for this cell's own row and column, so its relative references read
  // from where the cell now stands.
  return cell && cell->formula ? cell->formula->text(row, column) : std::string();
}

int Worksheet::style(int row, int column) const {
  const Cell* cell = cellAt(row, column);
  return cell ? cell->style : 0;
}

// Resets the content but keeps the style. Callers must call contentChanged themselves.
Cell& Worksheet::emptied(int row, int column) {
  Cell& cell = cellFor(row, column);
  cell.kind = CellValue::Kind::Empty;
  cell.number = 0;
  cell.text = -1;
  cell.richString = -1;
  cell.formula.reset();
  cell.arrayRange.reset();
  return cell;
}

void Worksheet::setText(int row, int column, std::string_view text) {
  Cell& cell = emptied(row, column);
  cell.kind = CellValue::Kind::Text;
  cell.text = texts_.add(text);
  contentChanged(row);
}

void Worksheet::setNumber(int row, int column, double number) {
  Cell& cell = emptied(row, column);
  cell.kind = CellValue::Kind::Number;
  cell.number = number;
  contentChanged(row);
}

// The date style is derived from the cell's existing style through the shared CellStyles.
void Worksheet::setDate(int row, int column, std::chrono::year_month_day date) {
  setNumber(row, column, daySerial(date, system1904_));
  Cell& cell = cellFor(row, column);
  cell.style = styles_.dateStyle(cell.style);
}

void Worksheet::setFormula(int row, int column, std::string_view formula) {
  // A leading "=" is dropped, so "=A1+1" and "A1+1" store the same formula.
  if (!formula.empty() && formula.front() == '=') formula.remove_prefix(1);
  Cell& cell = emptied(row, column);
  cell.formula = Formula(formula, row, column);
  noteFormula(row, *cell.formula);
  contentChanged(row);
}

void Worksheet::noteFormula(int row, const Formula& formula) {
  if (formula.reachesOtherRows()) markReaching(row);
}

// One byte per row lets followChange jump between flagged rows with memchr.
void Worksheet::markReaching(int row) {
  if (static_cast<int>(reaching_.size()) < row) reaching_.resize(static_cast<std::size_t>(row));
  reaching_[static_cast<std::size_t>(row - 1)] = 1;
}

void Worksheet::setStyle(int row, int column, int style) { cellFor(row, column).style = style; }

// A cell not yet stored stays unstored, so clearing never grows the sheet.
void Worksheet::clear(int row, int column) {
  if (!cellAt(row, column)) return;
  emptied(row, column);
  contentChanged(row);
}

void Worksheet::change(const GridChange& change) {
  const int limit = change.axis == Axis::Rows ? kMaxRow : kMaxColumn;
  // The change must fit inside the grid. For example, inserting 3 rows at 5 needs 3 ≤ kMaxRow − 5
  // + 1.
  if (change.at < 1 || change.count < 1 || change.at > limit || change.count > limit - change.at + 1)
    throw Error("Operatie in afara foii " + name_ + ": " + std::string(change.deletion ? "stergere" : "inserare") +
                " de la " + std::to_string(change.at) + ", " + std::to_string(change.count) + ".");
  // As in the programs, an insertion that would push cells off the grid is refused.
  if (!change.deletion) {
    // Refused when the last used line plus count would pass the limit, since the insertion would
    // otherwise push content off the grid.
    const int used = change.axis == Axis::Rows ? lastRow() : lastColumn();
    if (used > limit - change.count)
      throw Error("Foaia " + name_ + " nu mai are loc pentru inca " + std::to_string(change.count) +
                  (change.axis == Axis::Rows ? " randuri." : " coloane."));
  }
  // Formulas follow while they still stand where they stood before the change.
  followChange(change, name_);
  // Formulas must follow first because followChange finds them by their old rows; the listener
  // runs last, once the cells are in place.
  moveCells(change);
  if (listener_) listener_(change);
}

void Worksheet::moveCells(const GridChange& change) {
  const auto at = static_cast<std::size_t>(change.at - 1);
  const auto count = static_cast<std::size_t>(change.count);
  // Lines beyond the stored size are left untouched. A deletion is clipped to the stored lines,
  // and an insertion is cut back to the limit; the check in change keeps any content from being
  // cut off.
  const auto shiftLine = [&](auto& items, std::size_t limit) {
    if (at >= items.size()) return;
    if (change.deletion) {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(at),
                  items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), at + count)));
    } else {
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), count, {});
      if (items.size() > limit) items.resize(limit);
    }
  };
  if (change.axis == Axis::Rows) {
    // Deleted rows' counts are removed before the rows go. Inserted rows are empty, so they need
    // no count.
    if (change.deletion)
      for (std::size_t r = at; r < std::min(rows_.size(), at + count); ++r) countLastColumn(rows_[r].lastContent, -1);
    shiftLine(rows_, kMaxRow);
    // reaching_ shifts with rows_, so each flag stays with its row.
    shiftLine(reaching_, kMaxRow);
  } else {
    // A column shift can change every row's last column, hence the full recount.
    for (Row& row : rows_) shiftLine(row.cells, kMaxColumn);
    recountLastColumns();
  }
}

void Worksheet::followChange(const GridChange& change, std::string_view changedSheet) {
  const bool own = sameSheetName(changedSheet, name_);
  // Only a column change of this sheet can alter a formula that refers to its own row.
  const bool everyRow = own && change.axis == Axis::Columns;
  // For another sheet's change, or a row change in this sheet, only flagged rows are visited.
  const std::size_t rows = everyRow ? rows_.size() : std::min(rows_.size(), reaching_.size());
  for (std::size_t r = 0; r < rows; ++r) {
    if (!everyRow) {
      // Jumps to the next flagged row within the range and stops when none is left.
      const void* next = std::memchr(reaching_.data() + r, 1, rows - r);
      if (!next) break;
      r = static_cast<std::size_t>(static_cast<const char*>(next) - reaching_.data());
    }
    std::vector<Cell>& cells = rows_[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      Cell& cell = cells[c];
      if (cell.formula && cell.formula->hasReferences())
        cell.formula->follow(change, changedSheet, name_, static_cast<int>(r + 1), static_cast<int>(c + 1));
      // Only array ranges spanning several cells are rewritten, and only for this sheet's own
      // changes.
      if (own && cell.arrayRange && cell.arrayRange->find(':') != std::string::npos)
        cell.arrayRange = followAreaList(*cell.arrayRange, change);
    }
  }
  followLayout(change, changedSheet);
}

void Worksheet::insertRows(int at, int count) { change(GridChange{Axis::Rows, at, count, false}); }
void Worksheet::deleteRows(int first, int count) { change(GridChange{Axis::Rows, first, count, true}); }
void Worksheet::insertColumns(int at, int count) { change(GridChange{Axis::Columns, at, count, false}); }
void Worksheet::deleteColumns(int first, int count) { change(GridChange{Axis::Columns, first, count, true}); }

void Worksheet::insertRowCopies(int firstSource, int sourceCount, int at, int times) {
  insertCopies(Axis::Rows, firstSource, sourceCount, at, times);
}

void Worksheet::insertColumnCopies(int firstSource, int sourceCount, int at, int times) {
  insertCopies(Axis::Columns, firstSource, sourceCount, at, times);
}

void Worksheet::insertCopies(Axis axis, int firstSource, int sourceCount, int at, int times) {
  const int limit = axis == Axis::Rows ? kMaxRow : kMaxColumn;
  // The checks refuse an insertion point strictly inside the source block. Comparing sourceCount
  // with limit / times keeps the product from overflowing.
  if (sourceCount < 1 || times < 1 || firstSource < 1 || firstSource > limit - sourceCount + 1 ||
      (firstSource < at && at < firstSource + sourceCount) || sourceCount > limit / times)
    throw Error("Copiere imposibila in foaia " + name_ + ": " + std::to_string(sourceCount) + " x " +
                std::to_string(times) + " de la " + std::to_string(firstSource) + " la " + std::to_string(at) + ".");
  const int inserted = sourceCount * times;
  change(GridChange{axis, at, inserted, false});
  // When the source lies at or below the insertion point, it has moved down by the inserted count.
  // For example, copying row 5 three times at 5 shifts the source to row 8 and fills rows 5, 6 and
  // 7.
  const int source = firstSource >= at ? firstSource + inserted : firstSource;
  for (int k = 0; k < times; ++k)
    for (int j = 0; j < sourceCount; ++j) copyLine(axis, source + j, at + k * sourceCount + j);
  copyLayout(axis, source, sourceCount, at, times);
}

void Worksheet::copyLine(Axis axis, int from, int to) {
  if (axis == Axis::Rows) {
    // A source row beyond the stored rows leaves the target as the empty row that the insertion
    // made.
    if (from > static_cast<int>(rows_.size())) return;
    // Anchored formulas need no translation: their relative parts are distances.
    Row copy = rows_[static_cast<std::size_t>(from - 1)];
    if (static_cast<int>(rows_.size()) < to) rows_.resize(static_cast<std::size_t>(to));
    Row& target = rows_[static_cast<std::size_t>(to - 1)];
    // The target's count is swapped for the copy's, keeping lastColumns_ right.
    countLastColumn(target.lastContent, -1);
    countLastColumn(copy.lastContent, 1);
    target = std::move(copy);
    // The copy carries the source's reaching flag, so later row changes still follow its formulas.
    if (from <= static_cast<int>(reaching_.size()) && reaching_[static_cast<std::size_t>(from - 1)]) markReaching(to);
    return;
  }
  // For columns, each row gets its own cell copy, and contentChanged runs per row because the
  // row's last column may grow.
  for (int row = 1; row <= static_cast<int>(rows_.size()); ++row) {
    const Cell* source = cellAt(row, from);
    if (!source) continue;
    Cell copy = *source;
    cellFor(row, to) = std::move(copy);
    contentChanged(row);
  }
}

void Worksheet::sortRows(int first, int last, int keyColumn) {
  if (first < 1 || last < first || last > kMaxRow || keyColumn < 1 || keyColumn > kMaxColumn)
    throw Error("Sortare imposibila in foaia " + name_ + ".");
  // Growing rows_ to last makes every row in the range exist before rows are moved.
  if (static_cast<int>(rows_.size()) < last) rows_.resize(static_cast<std::size_t>(last));
  struct Moved {
    int from;
    std::string key;
  };
  std::vector<Moved> order;
  // Keys are compared as text, so "10" sorts before "9". The stable sort keeps rows with equal
  // keys in their order.
  for (int row = first; row <= last; ++row) order.push_back(Moved{row, markerKey(text(row, keyColumn))});
  std::stable_sort(order.begin(), order.end(), [](const Moved& a, const Moved& b) { return a.key < b.key; });
  // Anchored formulas move with their rows and keep referring to their own row.
  if (static_cast<int>(reaching_.size()) < last) reaching_.resize(static_cast<std::size_t>(last));
  std::vector<Row> sorted;
  std::vector<char> sortedReaching;
  sorted.reserve(order.size());
  // Whole rows move, so lastColumns_ needs no update: the same rows end at the same columns, only
  // in another order.
  for (const Moved& moved : order) {
    sorted.push_back(std::move(rows_[static_cast<std::size_t>(moved.from - 1)]));
    sortedReaching.push_back(reaching_[static_cast<std::size_t>(moved.from - 1)]);
  }
  std::move(sorted.begin(), sorted.end(), rows_.begin() + (first - 1));
  std::copy(sortedReaching.begin(), sortedReaching.end(), reaching_.begin() + (first - 1));
}

// Walks every stored cell row by row and matches plain text cells, never formulas, on their keys.
std::vector<CellAddress> Worksheet::markerCells(std::string_view marker) const {
  const std::string wanted = markerKey(marker);
  std::vector<CellAddress> found;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    for (std::size_t c = 0; c < rows_[r].cells.size(); ++c) {
      const Cell& cell = rows_[r].cells[c];
      if (!cell.formula && cell.kind == CellValue::Kind::Text && markerKey(texts_.text(cell.text)) == wanted)
        found.push_back(CellAddress{static_cast<int>(r + 1), static_cast<int>(c + 1)});
    }
  }
  return found;
}

// Each match is replaced in turn. The count is the number of cells changed, and their styles are
// kept.
int Worksheet::replaceMarker(std::string_view marker, std::string_view text) {
  const std::vector<CellAddress> cells = markerCells(marker);
  for (const CellAddress& at : cells) setText(at.row, at.column, text);
  return static_cast<int>(cells.size());
}

int Worksheet::replaceMarkerNumber(std::string_view marker, double number) {
  const std::vector<CellAddress> cells = markerCells(marker);
  for (const CellAddress& at : cells) setNumber(at.row, at.column, number);
  return static_cast<int>(cells.size());
}

}  // namespace sheet
