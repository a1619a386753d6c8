/*
 * Supplies the shared pieces every template writer uses: Arial cell formats for one workbook, A4
 * page setup with a page-number footer, two-row column headings, the record row ending in "#DBF",
 * and a totals row of SUM formulas. Formats belong to the workbook they were added to, so
 * makeFormats runs once per workbook before any cell is written. totalsRow writes one row below
 * the row recordRow filled and names its columns through columnName.
 */
#include "template_formats.h"

namespace templates {
namespace {

void a4(lxw_worksheet* sheet, Orientation orientation) {
  worksheet_set_paper(sheet, 9);  // A4
  if (orientation == Orientation::Landscape) worksheet_set_landscape(sheet);
  else worksheet_set_portrait(sheet);
  // Right-hand footer in 8-point type: "Pagina", the current page number, "din" and the page
  // count.
  worksheet_set_footer(sheet, "&R&8Pagina &P din &N");
}

}  // namespace

// Base of every table cell format: Arial at the given size, a thin border on all sides, vertically
// centred, bold on request.
lxw_format* bordered(lxw_workbook* book, bool bold, double points) {
  lxw_format* f = workbook_add_format(book);
  format_set_font_name(f, "Arial");
  format_set_font_size(f, points);
  format_set_border(f, LXW_BORDER_THIN);
  format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
  if (bold) format_set_bold(f);
  return f;
}

Formats makeFormats(lxw_workbook* book, double points) {
  Formats f{};
  f.title = workbook_add_format(book);
  format_set_font_name(f.title, "Arial");
  format_set_font_size(f.title, 14);
  format_set_bold(f.title);
  f.bold = workbook_add_format(book);
  format_set_font_name(f.bold, "Arial");
  format_set_font_size(f.bold, 11);
  format_set_bold(f.bold);
  f.plain = workbook_add_format(book);
  format_set_font_name(f.plain, "Arial");
  format_set_font_size(f.plain, 11);
  f.heading = bordered(book, true, points);
  format_set_align(f.heading, LXW_ALIGN_CENTER);
  // Light grey fill; wrapping lets long headings fit in narrow columns.
  format_set_bg_color(f.heading, 0xE8E8E8);
  format_set_text_wrap(f.heading);
  f.text = bordered(book, false, points);
  f.number = bordered(book, false, points);
  format_set_num_format(f.number, "#,##0");
  f.counter = bordered(book, false, points);
  format_set_align(f.counter, LXW_ALIGN_CENTER);
  f.date = bordered(book, false, points);
  format_set_num_format(f.date, "dd.mm.yyyy");
  format_set_align(f.date, LXW_ALIGN_CENTER);
  f.totalLabel = bordered(book, true, points);
  format_set_align(f.totalLabel, LXW_ALIGN_RIGHT);
  f.total = bordered(book, true, points);
  format_set_num_format(f.total, "#,##0");
  return f;
}

void pageSetup(lxw_worksheet* sheet, Orientation orientation, int firstHeadingRow, int lastHeadingRow) {
  a4(sheet, orientation);
  // A negative first heading row leaves no rows repeating on printed pages.
  if (firstHeadingRow >= 0)
    worksheet_repeat_rows(sheet, static_cast<lxw_row_t>(firstHeadingRow), static_cast<lxw_row_t>(lastHeadingRow));
  worksheet_set_margins(sheet, 0.7, 0.5, 0.6, 0.7);
  // One page wide, any number of pages tall.
  worksheet_fit_to_pages(sheet, 1, 0);
}

void landscapePageSetup(lxw_worksheet* sheet, bool fitWidth) {
  a4(sheet, Orientation::Landscape);
  worksheet_set_margins(sheet, 0.4, 0.4, 0.5, 0.6);
  if (fitWidth) worksheet_fit_to_pages(sheet, 1, 0);
}

void headings(lxw_worksheet* sheet, int row, int column, const Formats& f, const char* const (*texts)[2], int count) {
  for (int c = 0; c < count; ++c) {
    const auto at = static_cast<lxw_col_t>(column + c);
    // An empty second text merges the first over both heading rows; otherwise each text gets its
    // own row.
    if (texts[c][1][0] == '\0') {
      worksheet_merge_range(sheet, row, at, row + 1, at, texts[c][0], f.heading);
    } else {
      worksheet_write_string(sheet, row, at, texts[c][0], f.heading);
      worksheet_write_string(sheet, row + 1, at, texts[c][1], f.heading);
    }
  }
}

std::string columnName(int column) {
  std::string name;
  // Bijective base 26 from a zero-based index. For example, 27 becomes 28, which gives 'B', then
  // 27/26=1 gives 'A', so the result is "AB". Likewise, 0 gives "A" and 25 gives "Z".
  for (++column; column > 0; column = (column - 1) / 26) name.insert(name.begin(), char('A' + (column - 1) % 26));
  return name;
}

void columnWidths(lxw_worksheet* sheet, std::initializer_list<double> widths) {
  lxw_col_t column = 0;
  for (const double width : widths) {
    worksheet_set_column(sheet, column, column, width, nullptr);
    ++column;
  }
}

void recordRow(lxw_worksheet* s, int row, const std::vector<Cell>& cells) {
  lxw_col_t c = 0;
  for (const Cell& cell : cells) {
    // Text starting with '=' is written as a formula; anything else is written as a string marker.
    if (cell.text[0] == '=') worksheet_write_formula(s, static_cast<lxw_row_t>(row), c++, cell.text, cell.format);
    else worksheet_write_string(s, static_cast<lxw_row_t>(row), c++, cell.text, cell.format);
  }
  // "#DBF" goes in the column after the last cell, with no format.
  worksheet_write_string(s, static_cast<lxw_row_t>(row), c, "#DBF", nullptr);
}

void totalsRow(lxw_worksheet* s, int recordRow, int columns, int labelColumn, const std::vector<Sum>& summed,
               const Formats& f) {
  const auto row = static_cast<lxw_row_t>(recordRow + 1);
  // Every column is first blanked with the bold label format, so the whole row is bordered even
  // where no sum is written.
  for (int c = 0; c < columns; ++c) worksheet_write_blank(s, row, static_cast<lxw_col_t>(c), f.totalLabel);
  worksheet_write_string(s, row, static_cast<lxw_col_t>(labelColumn), "TOTAL", f.totalLabel);
  for (const Sum& sum : summed) {
    const std::string c = columnName(sum.column);
    // For recordRow 6 and column 9 the range is J6:J7. The zero-based record row 6 is Excel row 7,
    // so the range starts one row above the record and rows inserted at the record stay inside it.
    const std::string range = c + std::to_string(recordRow) + ":" + c + std::to_string(recordRow + 1);
    worksheet_write_formula(s, row, static_cast<lxw_col_t>(sum.column), ("=SUM(" + range + ")").c_str(),
                            sum.format ? sum.format : f.total);
  }
}


}  // namespace templates
