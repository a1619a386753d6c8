// The three collection centralisers poured into templates: BordRCInc.xlsx
// ("Incasari - Denumire Cont"), ModConTot.xlsx ("Conturi - Totaluri") and
// ChitRam.xlsx ("Incasari Ramasite"), each on A4 landscape. Their
// totals rows sum from the last heading row down to the record row, so the sums
// grow over every record inserted.
#include "templates.h"

#include "template_formats.h"

#include <string>

namespace templates {
namespace {

// "=SUM(H11:H12)": the column from the heading row above the record row.
std::string columnSum(int column, int recordRow) {
  const std::string c = columnName(column);
  // recordRow is a 0-based index while the formula counts sheet rows from 1, so recordRow names
  // the heading row just above and recordRow + 1 the record row itself.
  return "=SUM(" + c + std::to_string(recordRow) + ":" + c + std::to_string(recordRow + 1) + ")";
}

void merged(lxw_worksheet* s, int firstRow, int firstColumn, int lastRow, int lastColumn, const std::string& text,
            lxw_format* format) {
  worksheet_merge_range(s, static_cast<lxw_row_t>(firstRow), static_cast<lxw_col_t>(firstColumn),
                        static_cast<lxw_row_t>(lastRow), static_cast<lxw_col_t>(lastColumn), text.c_str(), format);
}

// fitWidth goes on to landscapePageSetup; Bord0 passes false because it prints at a fixed scale in
// bands instead.
lxw_worksheet* landscapeSheet(lxw_workbook* book, const char* name, bool fitWidth = true) {
  lxw_worksheet* s = workbook_add_worksheet(book, name);
  landscapePageSetup(s, fitWidth);
  return s;
}

// Sheet "Bord0". Columns from 0: A-G the document, H-AU C1-C40 (ten per main
// group: five for natural persons, five for legal persons), AV-AX the block of
// one other group (repeated by the program once per other group, or deleted),
// AY the document's total, AZ "#DBF". Rows from 0: 6-10 headings, 11 the record
// row, 12 "TOTAL:", 13 the total of each group and person type.
bool writeAccountNameCentraliser(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/BordRCInc.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book, 8);
  // Too wide for one page once every group has its columns: printed in bands
  // across, each repeating the document's columns and the headings.
  lxw_worksheet* s = landscapeSheet(book, "Bord0", false);
  // Pages are ordered across the bands first, then down.
  worksheet_print_across(s);
  worksheet_set_print_scale(s, 60);
  // kFirstAmount 7 is H; four groups of ten columns take H to AU (7 to 46); kBlock 47 is AV to AX,
  // kTotal 50 is AY and 51, AZ, holds "#DBF"; kRecord 11 is sheet row 12.
  constexpr int kFirstAmount = 7, kMainGroups = 4, kBlock = 47, kTotal = 50, kRecord = 11;
  worksheet_set_column(s, 0, 0, 4, nullptr);
  worksheet_set_column(s, 1, 1, 7, nullptr);
  worksheet_set_column(s, 2, 2, 22, nullptr);
  worksheet_set_column(s, 3, 3, 3, nullptr);
  worksheet_set_column(s, 4, 5, 6, nullptr);
  worksheet_set_column(s, 6, 6, 9, nullptr);
  worksheet_set_column(s, kFirstAmount, kTotal, 7, nullptr);
  worksheet_set_column(s, kTotal + 1, kTotal + 1, 5, nullptr);
  worksheet_write_string(s, 0, 0, "#PRIMARIA", f.bold);
  worksheet_write_string(s, 1, 2, "CENTRALIZATOR DE INCASARI SI PLATI", f.title);
  worksheet_write_string(s, 2, 2, "#PERIOADA", f.bold);
  worksheet_write_string(s, 3, 1, "Casier:", f.plain);
  worksheet_write_string(s, 3, 2, "#CASIER", f.bold);

  const char* const document[] = {"Nr. crt.", "ROL", "Nume si prenume", "Tip", "Seria", "Numar", "Data"};
  for (int c = 0; c < kFirstAmount; ++c) merged(s, 6, c, 10, c, document[c], f.heading);
  const char* const groups[] = {"Impozit pe cladiri", "Impozit pe teren intravilan", "Impozit pe teren extravilan",
                                "Impozit pe mijloace de transport"};
  const char* const amounts[][2] = {
      {"Ramasita", ""}, {"Majorari", "ramasita"}, {"Curent", ""}, {"Bonifi-", "catie"}, {"Majorari", "curent"}};
  for (int g = 0; g < kMainGroups; ++g) {
    // Group g starts at 7 + 10g: g=1 starts at R, its legal persons at W.
    const int first = kFirstAmount + 10 * g;
    merged(s, 6, first, 6, first + 9, groups[g], f.heading);
    for (int person = 0; person < 2; ++person) {
      const int from = first + 5 * person;
      merged(s, 7, from, 7, from + 4, person ? "persoane juridice" : "persoane fizice", f.heading);
      // The label 2g+person+1 numbers group and person type: g=1 for legal persons gives [C4].
      merged(s, 8, from, 8, from + 4, "[C" + std::to_string(2 * g + person + 1) + "]", f.heading);
      headings(s, 9, from, f, amounts, 5);
      // Field numbers 10g+5person+i+1 cover C1 to C40 once each: g=1, legal persons, are C16 to
      // C20.
      for (int i = 0; i < 5; ++i)
        worksheet_write_string(s, kRecord, static_cast<lxw_col_t>(from + i),
                               ("#C" + std::to_string(10 * g + 5 * person + i + 1)).c_str(), f.number);
      // The group's amount for this person type: what its lines total.
      const std::string c0 = columnName(from), c1 = columnName(from + 1), c2 = columnName(from + 2),
                        c3 = columnName(from + 3), c4 = columnName(from + 4), row = std::to_string(kRecord + 2);
      // Index 13 merges the five cells and holds in the first a formula over the TOTAL: row, sheet
      // row 13; for g=0, natural persons it reads =H13+I13+J13-K13+L13, the bonus subtracted.
      worksheet_merge_range(s, kRecord + 2, static_cast<lxw_col_t>(from), kRecord + 2, static_cast<lxw_col_t>(from + 4),
                            "", f.total);
      worksheet_write_formula(s, kRecord + 2, static_cast<lxw_col_t>(from),
                              ("=" + c0 + row + "+" + c1 + row + "+" + c2 + row + "-" + c3 + row + "+" + c4 + row).c_str(),
                              f.total);
    }
  }
  // The block's heading carries "#TAXA" and "#CONT" for the group it stands for; its fields C41 to
  // C43 continue the main groups' numbering.
  merged(s, 6, kBlock, 6, kBlock + 2, "#TAXA", f.heading);
  merged(s, 7, kBlock, 7, kBlock + 2, "", f.heading);
  merged(s, 8, kBlock, 8, kBlock + 2, "#CONT", f.heading);
  const char* const other[][2] = {{"L.R.", ""}, {"CRT", ""}, {"Total", ""}};
  headings(s, 9, kBlock, f, other, 3);
  for (int i = 0; i < 3; ++i)
    worksheet_write_string(s, kRecord, static_cast<lxw_col_t>(kBlock + i), ("#C" + std::to_string(41 + i)).c_str(),
                           f.number);
  worksheet_merge_range(s, kRecord + 2, kBlock, kRecord + 2, kBlock + 2, "", f.total);
  // The block's group total is its own Total column on the TOTAL: row, AX13.
  worksheet_write_formula(s, kRecord + 2, kBlock, ("=" + columnName(kBlock + 2) + std::to_string(kRecord + 2)).c_str(),
                          f.total);
  merged(s, 6, kTotal, 10, kTotal, "TOTAL", f.heading);

  // The first cell holds the counter and B to F the document's text fields; the date goes to G,
  // the total to AY and "#DBF" to AZ.
  worksheet_write_string(s, kRecord, 0, "%NRCRT", f.counter);
  const char* const fields[] = {"#ROL", "#NUMEP", "#TIP", "#SERIA", "#NR"};
  for (int c = 0; c < 5; ++c) worksheet_write_string(s, kRecord, static_cast<lxw_col_t>(c + 1), fields[c], f.text);
  worksheet_write_string(s, kRecord, 6, "#DATAI", f.date);
  worksheet_write_string(s, kRecord, kTotal, "#TOTAL", f.number);
  worksheet_write_string(s, kRecord, kTotal + 1, "#DBF", nullptr);

  merged(s, kRecord + 1, 0, kRecord + 1, kFirstAmount - 1, "TOTAL:", f.totalLabel);
  // Every amount column from H to AY, the block and TOTAL included, sums sheet rows 11 to 12, the
  // last heading row and the record row.
  for (int c = kFirstAmount; c <= kTotal; ++c)
    worksheet_write_formula(s, kRecord + 1, static_cast<lxw_col_t>(c), columnSum(c, kRecord).c_str(), f.total);
  merged(s, kRecord + 2, 0, kRecord + 2, kFirstAmount - 1, "Total pe grupe:", f.totalLabel);
  // Each printed band repeats sheet rows 7 to 11 and columns A to C, so number, rol and name stay
  // beside the amounts.
  worksheet_repeat_rows(s, 6, 10);
  worksheet_repeat_columns(s, 0, 2);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Sheet "ModConTot": one row per budget account, record row 8.
bool writeAccountTotals(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/ModConTot.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = landscapeSheet(book, "ModConTot");
  // Index 7 is sheet row 8; the totals row below sums each of B to G from sheet row 7, the lower
  // heading row, down to row 8.
  constexpr int kRecord = 7;
  worksheet_set_column(s, 0, 0, 20, nullptr);
  worksheet_set_column(s, 1, 6, 14, nullptr);
  worksheet_set_column(s, 7, 7, 5, nullptr);
  worksheet_write_string(s, 0, 0, "PRIMARIA", f.bold);
  worksheet_write_string(s, 0, 1, "#PRIMARIA", f.bold);
  worksheet_write_string(s, 2, 0, "CENTRALIZATOR TOTAL CONTURI", f.title);
  worksheet_write_string(s, 3, 0, "#PERIOADA", f.bold);
  const char* const heads[][2] = {{"Cod clasificare", ""}, {"Curent", ""},   {"Bonificatie", ""}, {"Majorare", ""},
                                  {"Restanta", ""},        {"Majorari", ""}, {"TOTAL", ""}};
  headings(s, 5, 0, f, heads, 7);
  worksheet_write_string(s, kRecord, 0, "#CODCLAS", f.text);
  const char* const fields[] = {"#CURENT", "#BONIF", "#MAJORC", "#RESTANT", "#MAJORR", "#TOTAL"};
  for (int c = 0; c < 6; ++c) {
    worksheet_write_string(s, kRecord, static_cast<lxw_col_t>(c + 1), fields[c], f.number);
    worksheet_write_formula(s, kRecord + 1, static_cast<lxw_col_t>(c + 1), columnSum(c + 1, kRecord).c_str(), f.total);
  }
  // "#DBF" in H takes no format and lies outside the summed columns.
  worksheet_write_string(s, kRecord, 7, "#DBF", nullptr);
  worksheet_write_string(s, kRecord + 1, 0, "TOTAL", f.totalLabel);
  // The accountant's signature sits two rows below the totals, on sheet rows 11 and 12.
  worksheet_write_string(s, 10, 0, "Contabil,", f.plain);
  worksheet_write_string(s, 11, 0, "#CONTABIL", f.plain);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Sheet "Detalii": one row per document and group paying arrears, record row 8.
bool writeArrearsCollected(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/ChitRam.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book, 9);
  lxw_worksheet* s = landscapeSheet(book, "Detalii");
  constexpr int kRecord = 7;
  const double widths[] = {5, 20, 5, 9, 12, 9, 11, 30, 12, 12, 5};
  // One width per column A to K, K holding "#DBF".
  for (int c = 0; c < 11; ++c) worksheet_set_column(s, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
  worksheet_write_string(s, 1, 4, "Borderou incasari ramasite", f.title);
  worksheet_write_string(s, 2, 4, "#PERIOADA", f.bold);
  const char* const single[] = {"Nr. crt.", "Localitatea", "Tip PF", "ROL", "Denumire"};
  for (int c = 0; c < 5; ++c) merged(s, 4, c, 6, c, single[c], f.heading);
  // The document heading spans F:G over two rows, with Numar and Din data under it on the third
  // heading row.
  merged(s, 4, 5, 5, 6, "Document justificativ", f.heading);
  worksheet_write_string(s, 6, 5, "Numar", f.heading);
  worksheet_write_string(s, 6, 6, "Din data", f.heading);
  merged(s, 4, 7, 6, 7, "Grupa", f.heading);
  merged(s, 4, 8, 4, 9, "Incasari", f.heading);
  merged(s, 5, 8, 5, 9, "(lei)", f.heading);
  worksheet_write_string(s, 6, 8, "Ramasita", f.heading);
  worksheet_write_string(s, 6, 9, "Majorari", f.heading);
  worksheet_write_string(s, kRecord, 0, "%NRCRT", f.counter);
  const char* const texts[] = {"#SATUL", "#TIPF", "#ROL", "#DOCJUS", "#NR"};
  // Placed in B to F in this order; the document date goes to G with the date format.
  for (int c = 0; c < 5; ++c) worksheet_write_string(s, kRecord, static_cast<lxw_col_t>(c + 1), texts[c], f.text);
  worksheet_write_string(s, kRecord, 6, "#DATAI", f.date);
  worksheet_write_string(s, kRecord, 7, "#GRUPA", f.text);
  worksheet_write_string(s, kRecord, 8, "#RESTANTA", f.number);
  worksheet_write_string(s, kRecord, 9, "#MAJOREST", f.number);
  worksheet_write_string(s, kRecord, 10, "#DBF", nullptr);
  merged(s, kRecord + 1, 0, kRecord + 1, 7, "TOTAL", f.totalLabel);
  // Only the two amount columns get sums, each from sheet row 7 to row 8, as =SUM(I7:I8).
  for (int c : {8, 9})
    worksheet_write_formula(s, kRecord + 1, static_cast<lxw_col_t>(c), columnSum(c, kRecord).c_str(), f.total);
  // Sheet rows 5 to 7, the three heading rows, repeat on every printed page.
  worksheet_repeat_rows(s, 4, 6);
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

// Stops at the first workbook that cannot be written; those after it are not attempted.
bool writeCentraliserTemplates(const std::string& dir) {
  return writeAccountNameCentraliser(dir) && writeAccountTotals(dir) && writeArrearsCollected(dir);
}

}  // namespace templates
