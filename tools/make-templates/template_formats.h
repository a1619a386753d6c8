// The formats and page layout every template of make-templates shares: Arial,
// bordered table cells with grey headings, whole-lei amounts.
#pragma once

#include <xlsxwriter.h>

#include <string>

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

// The table cells in `points` (10 for the register's templates).
Formats makeFormats(lxw_workbook* book, double points = 10);
// A4 portrait, one page wide, numbered pages.
void pageSetup(lxw_worksheet* sheet);
// A4 landscape, numbered pages, one page wide unless `fitWidth` is false.
void landscapePageSetup(lxw_worksheet* sheet, bool fitWidth = true);
// Two heading rows per column from `column`: the first text above the second; a
// column with no second text gets both rows merged.
void headings(lxw_worksheet* sheet, int row, int column, const Formats& f, const char* const (*texts)[2], int count);

bool writeRegister(const std::string& dir);
bool writePayments(const std::string& dir);
bool writeAccountNameCentraliser(const std::string& dir);
bool writeAccountTotals(const std::string& dir);
bool writeArrearsCollected(const std::string& dir);

}  // namespace templates
