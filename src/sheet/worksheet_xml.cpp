// A worksheet part read into the engine's model and written back. The cells become
// the model; everything else in the part stays as a document (the layout) and is
// printed around the cells again. Shared formulas are expanded into one formula
// per cell, so every cell's formula can follow changes on its own. Formulas are
// written without cached results: the workbook asks for a full recalculation on
// load (see workbook.cpp).
#include "sheet/worksheet.h"

#include "sheet/area_list.h"
#include "sheet/cell_address.h"
#include "sheet/cell_text.h"
#include "sheet/sheet_error.h"
#include "sheet/shared_strings.h"
#include "sheet/xml_nodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace sheet {
namespace {

constexpr const char* kCellsPlaceholder = "@@dajdor-sheet-cells@@";

// Reads a decimal number from the whole text; any parse failure, including an empty text, gives 0
// rather than an error, so a damaged value loads as zero.
double parseNumber(std::string_view text) {
  double number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  (void)end;
  return ec == std::errc() ? number : 0;
}

// Appends the shortest text that reads back as exactly the same double, e.g. 12.5 gives "12.5"; if
// the conversion fails, nothing is appended.
void appendNumber(std::string& out, double number) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  out.append(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

void Worksheet::load(std::string_view xml, const SharedStrings& strings) {
  loadPart(layout_, xml, part_);
  // The cells are read out of sheetData and then removed, so the layout keeps the element only as
  // the place where the cells are printed again.
  pugi::xml_node sheetData = childNamed(layout_.document_element(), "sheetData");
  if (!sheetData) throw Error("Foaia " + name_ + " (" + part_ + ") nu are celule.");

  // Merged areas live in a list while the sheet changes: they multiply with copied
  // rows, and a list follows a change far faster than the document does.
  if (pugi::xml_node merges = childNamed(layout_.document_element(), "mergeCells")) {
    // A ref that does not parse is dropped. The emptied mergeCells element stays in the layout so
    // writeMerges knows where the list goes.
    for (pugi::xml_node merge : merges.children()) {
      Reference area;
      if (parseReference(merge.attribute("ref").value(), area)) merges_.push_back(area);
    }
    while (merges.first_child()) merges.remove_child(merges.first_child());
  }

  // Keyed by the si attribute. A child cell that comes before its master finds no entry and is
  // left without a formula.
  std::map<int, Formula> shared;  // masters of shared formulas by index
  int rowNumber = 0;
  for (pugi::xml_node rowNode : sheetData.children()) {
    if (localName(rowNode) != "row") continue;
    // A row without r takes the number after the previous row's, so rows written in order need no
    // numbers.
    rowNumber = rowNode.attribute("r").as_int(rowNumber + 1);
    if (rowNumber < 1 || rowNumber > kMaxRow) throw Error("Foaia " + name_ + " are un rand in afara foii.");
    // Rows are stored densely: a first row numbered 5 creates four empty rows before it.
    if (static_cast<int>(rows_.size()) < rowNumber) rows_.resize(static_cast<std::size_t>(rowNumber));
    Row& row = rows_[static_cast<std::size_t>(rowNumber - 1)];
    // r is written again from the row's position and spans is dropped; every other attribute
    // (height, style, hidden, and so on) is kept escaped, exactly as it will be printed.
    for (pugi::xml_attribute attr : rowNode.attributes()) {
      const std::string_view name = attr.name();
      if (name == "r" || name == "spans") continue;
      row.attributes += ' ';
      row.attributes += name;
      row.attributes += "=\"";
      appendXmlEscaped(row.attributes, attr.value());
      row.attributes += '"';
    }
    int columnNumber = 0;
    for (pugi::xml_node cellNode : rowNode.children()) {
      if (localName(cellNode) != "c") continue;
      const auto address = parseCellAddress(cellNode.attribute("r").value());
      // Like rows, a cell without an address follows the previous cell of its row, starting at
      // column 1.
      columnNumber = address ? address->column : columnNumber + 1;
      if (columnNumber > kMaxColumn) throw Error("Foaia " + name_ + " are o coloana in afara foii.");
      Cell& cell = cellFor(rowNumber, columnNumber);
      cell.style = cellNode.attribute("s").as_int(0);
      const std::string_view type = cellNode.attribute("t").value();
      const std::string_view stored = childNamed(cellNode, "v").text().get();
      // The t attribute chooses the value: s is an index into the shared strings; inlineStr, str
      // and d become plain text; b is a boolean stored as 1 or 0; e is an error's text. Any other
      // type with a non-empty v is a number, and a cell with no v stays empty but keeps its style.
      if (type == "s") {
        const auto index = static_cast<std::size_t>(parseNumber(stored));
        cell.kind = CellValue::Kind::Text;
        cell.text = texts_.add(strings.text(index));
        // A rich string keeps its shared-string index, so it is written back as the same formatted
        // entry instead of as plain text.
        if (strings.isRich(index)) cell.richString = static_cast<int>(index);
      } else if (type == "inlineStr") {
        cell.kind = CellValue::Kind::Text;
        cell.text = texts_.add(decodeCellText(stringItemText(childNamed(cellNode, "is"))));
      } else if (type == "str" || type == "d") {
        cell.kind = CellValue::Kind::Text;
        cell.text = texts_.add(decodeCellText(stored));
      } else if (type == "b") {
        cell.kind = CellValue::Kind::Boolean;
        cell.number = parseNumber(stored) != 0 ? 1.0 : 0.0;
      } else if (type == "e") {
        cell.kind = CellValue::Kind::Error;
        cell.text = texts_.add(stored);
      } else if (!stored.empty()) {
        cell.kind = CellValue::Kind::Number;
        cell.number = parseNumber(stored);
      }

      const pugi::xml_node f = childNamed(cellNode, "f");
      if (!f) continue;
      const std::string_view kind = f.attribute("t").value();
      const std::string text = f.text().get();
      if (kind == "shared") {
        // The cell that holds the formula text is the master. Later cells with the same si copy
        // its Formula, and each gets its own text from its position when written.
        const int index = f.attribute("si").as_int(-1);
        // An anchored copy of the master is the formula the child cell shows.
        if (!text.empty()) {
          cell.formula = shared[index] = Formula(text, rowNumber, columnNumber);
        } else if (const auto master = shared.find(index); master != shared.end()) {
          cell.formula = master->second;
        }
      } else if (kind != "dataTable" && !text.empty()) {
        cell.formula = Formula(text, rowNumber, columnNumber);
        if (kind == "array") cell.arrayRange = std::string(f.attribute("ref").value());
      }
      if (cell.formula) noteFormula(rowNumber, *cell.formula);
      // A multi-cell array result spreads over other rows, so its row is marked for row changes
      // even when its own formula would not mark it.
      if (cell.arrayRange && cell.arrayRange->find(':') != std::string::npos) markReaching(rowNumber);
    }
  }
  while (sheetData.first_child()) sheetData.remove_child(sheetData.first_child());
  // The per-column counts behind lastColumn() are built once, from every row, after all cells are
  // in place.
  recountLastColumns();
}

// The dimension ref is set from the last row holding any non-blank cell and the widest such
// column. For example, cells at B2 and D7 give "A1:D7", and an empty sheet gives "A1". The ref is
// changed only when the part already has a dimension element with a ref.
void Worksheet::writeDimension() {
  int lastRowUsed = 0, lastColumnUsed = 0;
  for (std::size_t r = 0; r < rows_.size(); ++r)
    for (std::size_t c = 0; c < rows_[r].cells.size(); ++c)
      if (!rows_[r].cells[c].isBlank()) {
        lastRowUsed = static_cast<int>(r + 1);
        lastColumnUsed = std::max(lastColumnUsed, static_cast<int>(c + 1));
      }
  pugi::xml_node dimension = childNamed(layout_.document_element(), "dimension");
  if (!dimension) return;
  const std::string ref = lastRowUsed == 0 ? std::string("A1") : "A1:" + cellName(lastRowUsed, lastColumnUsed);
  if (pugi::xml_attribute attr = dimension.attribute("ref")) attr.set_value(ref.c_str());
}

// Merged areas are written only into an existing mergeCells element, with count updated when that
// attribute is present. With no areas left, the element itself is removed from the layout.
void Worksheet::writeMerges() {
  pugi::xml_node root = layout_.document_element();
  pugi::xml_node merges = childNamed(root, "mergeCells");
  if (!merges) return;
  if (merges_.empty()) {  // an empty list of merged areas is not allowed
    root.remove_child(merges);
    return;
  }
  // The new children use the same namespace prefix as their parent element.
  const std::string tag = prefixOf(merges) + "mergeCell";
  for (const Reference& area : merges_)
    merges.append_child(tag.c_str()).append_attribute("ref") = area.text().c_str();
  if (pugi::xml_attribute count = merges.attribute("count")) count.set_value(merges_.size());
}

// The writer that is returned keeps pointers to this sheet and to `strings`, so both must outlive
// it, and the sheet must not change while the part is being produced.
std::function<bool(std::size_t, std::string&)> Worksheet::xmlWriter(SharedStrings& strings) {
  writeDimension();
  pugi::xml_node sheetData = childNamed(layout_.document_element(), "sheetData");
  // The layout around the cells is printed once; the cells are then written a block
  // of rows at a time as the part is compressed, so the part is never held whole.
  writeMerges();
  // The placeholder text marks where the cells go in the printed layout. The cells are spliced in
  // at its offset, so it must not occur anywhere else in the part.
  sheetData.text().set(kCellsPlaceholder);
  PartState part;
  part.prefix = prefixOf(sheetData);
  part.layout = printPart(layout_);
  while (sheetData.first_child()) sheetData.remove_child(sheetData.first_child());
  if (pugi::xml_node merges = childNamed(layout_.document_element(), "mergeCells"))
    while (merges.first_child()) merges.remove_child(merges.first_child());
  // Every text is interned up front, so the shared-strings part is complete before any cell is
  // streamed. The cells then use the same indexes each time the part is produced.
  part.at = part.layout.find(kCellsPlaceholder);
  // The shared strings are written before the cells: every text is numbered now.
  for (const Row& row : rows_)
    for (const Cell& cell : row.cells)
      if (!cell.formula && cell.kind == CellValue::Kind::Text && cell.richString < 0) strings.intern(texts_.text(cell.text));

  // Piece n holds rows [1024n, 1024n + 1024). For example, 2500 rows give pieces 0, 1 and 2: piece
  // 0 also starts with the layout before the cells, piece 2 ends with the layout after them and
  // returns false, and a sheet with no rows finishes in piece 0.
  return [this, &strings, part = std::move(part)](std::size_t piece, std::string& out) {
    // With no placeholder in the printed layout, there is nowhere to put cells, so the whole
    // layout is the only piece.
    if (part.at == std::string::npos) {
      out += part.layout;
      return false;
    }
    constexpr std::size_t kRowsPerPiece = 1024;
    if (piece == 0) out.append(part.layout, 0, part.at);
    const std::size_t first = std::min(piece * kRowsPerPiece, rows_.size());
    const std::size_t end = std::min(first + kRowsPerPiece, rows_.size());
    for (std::size_t r = first; r < end; ++r) appendRowXml(out, r, part.prefix, strings);
    if (end < rows_.size()) return true;
    out.append(part.layout, part.at + std::char_traits<char>::length(kCellsPlaceholder));
    return false;
  };
}

// A row with no non-blank cells is written only when it has attributes of its own, which keeps
// formatted or resized empty rows.
void Worksheet::appendRowXml(std::string& cells, std::size_t r, const std::string& prefix, SharedStrings& strings) const {
  const Row& row = rows_[r];
  const bool blank = std::all_of(row.cells.begin(), row.cells.end(), [](const Cell& cell) { return cell.isBlank(); });
  if (blank && row.attributes.empty()) return;
  const std::string rowNumber = std::to_string(r + 1);
  cells += '<' + prefix + "row r=\"" + rowNumber + '"' + row.attributes + '>';
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    const Cell& cell = row.cells[c];
    if (cell.isBlank()) continue;
    cells += '<' + prefix + "c r=\"" + columnLetters(static_cast<int>(c + 1)) + rowNumber + '"';
    if (cell.style != 0) cells += " s=\"" + std::to_string(cell.style) + '"';
    if (cell.formula) {
      cells += "><" + prefix + 'f';
      // A one-cell array result is written with the cell's current address instead of the stored
      // range, so it always matches where the cell now is.
      if (cell.arrayRange && !cell.arrayRange->empty()) {
        const std::string own = columnLetters(static_cast<int>(c + 1)) + rowNumber;
        const bool single = cell.arrayRange->find(':') == std::string::npos;
        cells += " t=\"array\" ref=\"" + (single ? own : *cell.arrayRange) + '"';
      }
      cells += '>';
      // The formula is printed for its cell's position, which is how shared-formula children and
      // moved cells get their own references.
      appendXmlEscaped(cells, cell.formula->text(static_cast<int>(r + 1), static_cast<int>(c + 1)));
      cells += "</" + prefix + "f></" + prefix + "c>";
      continue;
    }
    std::string stored;
    switch (cell.kind) {
      case CellValue::Kind::Empty:
        cells += "/>";
        continue;
      case CellValue::Kind::Text:
        cells += " t=\"s\"";
        // Rich strings reuse their original index. Other texts get the index interned earlier, so
        // this call only looks it up again.
        stored = std::to_string(cell.richString >= 0 ? static_cast<std::size_t>(cell.richString)
                                                    : strings.intern(texts_.text(cell.text)));
        break;
      case CellValue::Kind::Number:
        // A value cell cannot hold an infinite or NaN number, so such a value is written as the
        // #NUM! error.
        if (!std::isfinite(cell.number)) {
          cells += " t=\"e\"";
          stored = "#NUM!";
        } else {
          appendNumber(stored, cell.number);
        }
        break;
      case CellValue::Kind::Boolean:
        cells += " t=\"b\"";
        stored = cell.number != 0 ? "1" : "0";
        break;
      case CellValue::Kind::Error:
        cells += " t=\"e\"";
        appendXmlEscaped(stored, texts_.text(cell.text));
        break;
    }
    cells += "><" + prefix + "v>" + stored + "</" + prefix + "v></" + prefix + "c>";
  }
  cells += "</" + prefix + "row>";
}

}  // namespace sheet
