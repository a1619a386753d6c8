// The look every generated template shares: Arial, a bordered table under
// grey headings, an A4 page with the page number in its footer.
#pragma once

#include <xlsxwriter.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace templates {

struct Formats {
  lxw_format* title;
  lxw_format* bold;
  lxw_format* plain;
  lxw_format* heading;
  lxw_format* text;
  lxw_format* number;
  lxw_format* counter;
  lxw_format* date;
  lxw_format* totalLabel;
  lxw_format* total;
};

// The table cells in `points` (10 for most templates).
Formats makeFormats(lxw_workbook* book, double points = 10);
// A new bordered Arial cell format, vertically centred.
lxw_format* bordered(lxw_workbook* book, bool bold, double points = 10);

enum class Orientation { Portrait, Landscape };
// A4 fitted to the page's width; `headingRows` (first, last; counted from 0)
// repeat at the top of every page when given.
void pageSetup(lxw_worksheet* sheet, Orientation orientation = Orientation::Portrait, int firstHeadingRow = -1,
               int lastHeadingRow = -1);
// The centralisers' wide pages: A4 landscape with narrow margins, one page wide
// unless `fitWidth` is false.
void landscapePageSetup(lxw_worksheet* sheet, bool fitWidth = true);

// Two heading rows per column from `column`: the first text above the second,
// or one text over both rows when the second is empty.
void headings(lxw_worksheet* sheet, int row, int column, const Formats& f, const char* const (*texts)[2], int count);
inline void headings(lxw_worksheet* sheet, int row, const Formats& f, const char* const (*texts)[2], int count) {
  headings(sheet, row, 0, f, texts, count);
}

// The letters of a column counted from 0 ("A", "Z", "AA").
std::string columnName(int column);

// Column widths from the first column on.
void columnWidths(lxw_worksheet* sheet, std::initializer_list<double> widths);

// Rows and columns of the table helpers below are counted from 0 (row 7 of the
// sheet is index 6).
struct Cell {
  const char* text;
  lxw_format* format;
};

// The record row: its cells from column A (a text starting with '=' is a
// formula of the row), then "#DBF" beyond the last one.
void recordRow(lxw_worksheet* s, int row, const std::vector<Cell>& cells);

// A column the totals row adds, in the total format or one of its own
// (hectares keep their decimals).
struct Sum {
  Sum(int c, lxw_format* f = nullptr) : column(c), format(f) {}  // NOLINT: a bare column reads as a Sum
  int column;
  lxw_format* format;
};

// The totals row under the record row: "TOTAL" in `labelColumn`, and in each
// summed column a SUM from the heading row above the record row down to it, so
// it grows over every inserted record.
void totalsRow(lxw_worksheet* s, int recordRow, int columns, int labelColumn, const std::vector<Sum>& summed,
               const Formats& f);

}  // namespace templates
