// The template of "Borderouri cumulate", BDBS.xlsx: the town hall kept in the
// data directory may edit it. The listing inserts a copy of the pair F:G
// ("Debitat", "Scazut" under the group's name) per tax group, so the pair's
// heading, record cells and totals are laid out to be copied.
#include "templates.h"

#include "template_formats.h"

#include <string>

namespace templates {
namespace {

// Rows and columns counted from 0: headings on rows 5-6, the record row 7, the totals row 8.
constexpr lxw_row_t kHeading = 5, kRecord = 7, kTotals = 8;

bool cumulatedBordereaux(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/BDBS.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book, 9);
  lxw_worksheet* s = workbook_add_worksheet(book, "Borderou0");
  pageSetup(s, Orientation::Landscape, static_cast<int>(kHeading), static_cast<int>(kHeading + 1));
  columnWidths(s, {7, 26, 24, 7, 10, 9, 9, 10, 5});
  worksheet_write_string(s, 0, 0, "Primaria", f.plain);
  worksheet_write_string(s, 0, 1, "#PRIMARIA", f.bold);
  worksheet_write_string(s, 2, 1, "BORDEROU CUMULAT DE DEBITE / SCADERI", f.title);
  worksheet_write_string(s, 3, 1, "#PERIOADA", f.bold);
  const char* const line[] = {"ROL", "NUMELE SI PRENUMELE", "Adresa", "Nr.", "Data"};
  for (lxw_col_t c = 0; c < 5; ++c) worksheet_merge_range(s, kHeading, c, kHeading + 1, c, line[c], f.heading);
  worksheet_merge_range(s, kHeading, 5, kHeading, 6, "Cont", f.heading);
  worksheet_write_string(s, kHeading + 1, 5, "Debitat", f.heading);
  worksheet_write_string(s, kHeading + 1, 6, "Scazut", f.heading);
  worksheet_merge_range(s, kHeading, 7, kHeading + 1, 7, "TOTAL", f.heading);

  const char* const fields[] = {"#ROL", "#NUMEP", "#ADRESA", "#NR", "#DINDATA", "#BD", "#BS", "#TOTAL"};
  lxw_format* const formats[] = {f.text, f.text, f.text, f.counter, f.date, f.number, f.number, f.total};
  for (lxw_col_t c = 0; c < 8; ++c) worksheet_write_string(s, kRecord, c, fields[c], formats[c]);
  worksheet_write_string(s, kRecord, 8, "#DBF", nullptr);

  for (lxw_col_t c = 0; c < 5; ++c) worksheet_write_blank(s, kTotals, c, f.totalLabel);
  worksheet_write_string(s, kTotals, 4, "TOTAL", f.totalLabel);
  // From the lower heading row down to the record row: the sums grow over every record.
  for (lxw_col_t c = 5; c < 8; ++c) {
    const std::string column = columnName(c);
    const std::string sum = "=SUM(" + column + std::to_string(kRecord) + ":" + column + std::to_string(kRecord + 1) + ")";
    worksheet_write_formula(s, kTotals, c, sum.c_str(), f.total);
  }
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

bool writeBordereauTemplates(const std::string& dir) { return cumulatedBordereaux(dir); }

}  // namespace templates
