// The look every generated template shares: Arial, a bordered table under
// grey headings, an A4 page with the page number in its footer.
#pragma once

#include <xlsxwriter.h>

#include <initializer_list>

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

Formats makeFormats(lxw_workbook* book);
// A new bordered Arial 10 cell format, vertically centred.
lxw_format* bordered(lxw_workbook* book, bool bold);

enum class Orientation { Portrait, Landscape };
// A4 fitted to the page's width; `headingRows` (first, last; counted from 0)
// repeat at the top of every page when given.
void pageSetup(lxw_worksheet* sheet, Orientation orientation = Orientation::Portrait, int firstHeadingRow = -1,
               int lastHeadingRow = -1);

// Two heading rows per column from `row`: the first text above the second, or
// one text over both rows when the second is empty.
void headings(lxw_worksheet* sheet, int row, const Formats& f, const char* const (*texts)[2], int count);

// Column widths from the first column on.
void columnWidths(lxw_worksheet* sheet, std::initializer_list<double> widths);

}  // namespace templates
