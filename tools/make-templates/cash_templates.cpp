// The cash register's templates: RegCasa.xlsx and ListPlat.xlsx.
#include "templates.h"

#include "template_formats.h"

namespace templates {
namespace {

// Record row index 8 (sheet row 9) holds the placeholders, followed by the TOTAL row and the
// closing balance; column F carries "#DBF" without a format and lies outside the print area.
bool writeRegister(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/RegCasa.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "RegCasa");
  pageSetup(s);
  worksheet_set_column(s, 0, 0, 6, nullptr);
  worksheet_set_column(s, 1, 1, 38, nullptr);
  worksheet_set_column(s, 2, 2, 22, nullptr);
  worksheet_set_column(s, 3, 4, 13, nullptr);
  worksheet_set_column(s, 5, 5, 6, nullptr);
  // Rows and columns below are counted from 0 (row 9 of the sheet is index 8).
  worksheet_write_string(s, 0, 0, "#PRIMARIA", f.bold);
  worksheet_write_string(s, 2, 2, "REGISTRU DE CASA", f.title);
  worksheet_write_string(s, 3, 2, "#DATA", f.bold);
  worksheet_write_string(s, 5, 0, "SOLD PRECEDENT:", f.bold);
  // One format serves both balances, the "#SOLDINI" placeholder in C6 and the closing formula in
  // C11: bold, with thousands separators, left aligned.
  lxw_format* balance = workbook_add_format(book);
  format_set_font_name(balance, "Arial");
  format_set_font_size(balance, 11);
  format_set_bold(balance);
  format_set_num_format(balance, "#,##0");
  format_set_align(balance, LXW_ALIGN_LEFT);
  worksheet_write_string(s, 5, 2, "#SOLDINI", balance);
  const char* const heads[][2] = {
      {"Nr", "crt."}, {"Document justificativ", ""}, {"Operator", ""}, {"Incasat", ""}, {"Platit", ""}};
  headings(s, 6, f, heads, 5);
  worksheet_write_string(s, 8, 0, "#NRCRT", f.counter);
  worksheet_write_string(s, 8, 1, "#DOCJUS", f.text);
  worksheet_write_string(s, 8, 2, "#INCANUME", f.text);
  worksheet_write_string(s, 8, 3, "#INCASAT", f.number);
  worksheet_write_string(s, 8, 4, "#PLATIT", f.number);
  worksheet_write_string(s, 8, 5, "#DBF", nullptr);
  worksheet_write_blank(s, 9, 0, f.totalLabel);
  worksheet_write_blank(s, 9, 1, f.totalLabel);
  worksheet_write_string(s, 9, 2, "TOTAL", f.totalLabel);
  // The range runs from the lower heading row, sheet row 8, to the record row, sheet row 9, so it
  // grows over records inserted there.
  worksheet_write_formula(s, 9, 3, "=SUM(D8:D9)", f.total);
  worksheet_write_formula(s, 9, 4, "=SUM(E8:E9)", f.total);
  worksheet_write_string(s, 10, 0, "SOLD FINAL :", f.bold);
  // C6 is the opening balance, D10 and E10 the totals just above: 1,000 opening, 500 received and
  // 200 paid close at 1,300.
  worksheet_write_formula(s, 10, 2, "=C6+D10-E10", balance);
  worksheet_write_string(s, 12, 1, "Casier,", f.plain);
  worksheet_write_string(s, 12, 3, "Verificat Contabil,", f.plain);
  worksheet_write_string(s, 13, 1, "#Casier", f.plain);
  worksheet_write_string(s, 13, 3, "#CONTABIL", f.plain);
  // Rows 0 to 15 and columns A to E, so the "#DBF" column F is not printed.
  worksheet_print_area(s, 0, 0, 15, 4);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Same build as the register one row higher: headings from index 5, record row index 7, TOTAL row
// index 8, "#DBF" in column E.
bool writePayments(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/ListPlat.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Lista_Plati");
  pageSetup(s);
  worksheet_set_column(s, 0, 0, 6, nullptr);
  worksheet_set_column(s, 1, 1, 12, nullptr);
  worksheet_set_column(s, 2, 2, 44, nullptr);
  worksheet_set_column(s, 3, 3, 14, nullptr);
  worksheet_set_column(s, 4, 4, 6, nullptr);
  // The titles sit in the amount column; aligned right they run over the
  // document column instead of off the page.
  for (lxw_format* title : {f.title, f.plain, f.bold}) format_set_align(title, LXW_ALIGN_RIGHT);
  worksheet_write_string(s, 1, 3, "LISTA PLATILOR", f.title);
  worksheet_write_string(s, 2, 3, "efectuate in perioada", f.plain);
  worksheet_write_string(s, 3, 3, "#PERIOADA", f.bold);
  const char* const heads[][2] = {{"Nr", "crt."}, {"Data", "platii"}, {"Document justificativ", ""}, {"Suma", ""}};
  headings(s, 5, f, heads, 4);
  worksheet_write_string(s, 7, 0, "#NRCRT", f.counter);
  worksheet_write_string(s, 7, 1, "#DATAI", f.date);
  worksheet_write_string(s, 7, 2, "#DOCJUS", f.text);
  worksheet_write_string(s, 7, 3, "#PLATIT", f.number);
  worksheet_write_string(s, 7, 4, "#DBF", nullptr);
  worksheet_write_blank(s, 8, 0, f.totalLabel);
  worksheet_write_blank(s, 8, 1, f.totalLabel);
  worksheet_write_string(s, 8, 2, "TOTAL", f.totalLabel);
  // From the lower heading row, sheet row 7, to the record row, sheet row 8.
  worksheet_write_formula(s, 8, 3, "=SUM(D7:D8)", f.total);
  // Columns A to D only, leaving the "#DBF" column E unprinted.
  worksheet_print_area(s, 0, 0, 9, 3);
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

// Stops at the first workbook that cannot be written; the payments list is not attempted after a
// failed register.
bool writeCashTemplates(const std::string& dir) { return writeRegister(dir) && writePayments(dir); }

}  // namespace templates
