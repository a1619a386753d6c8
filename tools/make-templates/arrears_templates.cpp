// The templates of the arrears and collection lists: "ModelRam", filled cell by
// cell (group columns found by their name in row 7, new ones copied from the
// "#" column), and "CenRes" and "Grad" with their record rows.
#include "templates.h"

#include "template_formats.h"

#include <string>

namespace templates {
namespace {

// Rows and columns count from 0, so the headings sit on sheet rows 7 and 8 and the single record
// row on sheet row 9 (index 8), whose cells stay blank but carry their text or number formats.
bool arrearsModel(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/ModelRam.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Ramasite_Plusuri");
  pageSetup(s, Orientation::Landscape, 6, 7);
  columnWidths(s, {7, 26, 6, 24, 14, 11, 8, 11, 8, 11, 8, 11, 8, 12, 11});
  worksheet_set_row(s, 6, 30, nullptr);  // a group's name takes two lines
  worksheet_write_string(s, 0, 0, "#PRIMARIA", f.bold);
  worksheet_write_string(s, 1, 0, "#LOCALIT", f.bold);
  worksheet_write_string(s, 3, 4, "#LISTARAMASITE", f.title);
  worksheet_write_string(s, 4, 4, "#ladata", f.bold);
  const char* const fixed[] = {"ROL", "TITULAR", "TIP Pers", "ADRESA", "CNP"};
  for (lxw_col_t c = 0; c < 5; ++c) worksheet_merge_range(s, 6, c, 7, c, fixed[c], f.heading);
  const char* const groups[] = {"Impozit pe teren extravilan", "Impozit pe teren intravilan", "Impozit pe cladiri",
                                "Impozit pe mijloace de transport"};
  for (lxw_col_t g = 0; g < 4; ++g) {
    // Group g takes columns 5+2g and 6+2g: g=0 is F:G, g=3 is L:M, with the name merged over both
    // and Sold and Major. below.
    const lxw_col_t c = static_cast<lxw_col_t>(5 + 2 * g);
    worksheet_merge_range(s, 6, c, 6, c + 1, groups[g], f.heading);
    worksheet_write_string(s, 7, c, "Sold", f.heading);
    worksheet_write_string(s, 7, c + 1, "Major.", f.heading);
  }
  // Column N is the "#" group, carrying only a Sold column, placed after the four named groups and
  // before TOTAL.
  worksheet_write_string(s, 6, 13, "#", f.heading);
  worksheet_write_string(s, 7, 13, "Sold", f.heading);
  worksheet_merge_range(s, 6, 14, 7, 14, "TOTAL", f.heading);
  for (lxw_col_t c = 0; c < 5; ++c) worksheet_write_blank(s, 8, c, f.text);
  for (lxw_col_t c = 5; c < 14; ++c) worksheet_write_blank(s, 8, c, f.number);
  // O9 adds every amount cell of the record row, F through N, the Major. columns included.
  worksheet_write_formula(s, 8, 14, "=SUM(F9:N9)", f.number);
  // The listed indices 5 to 14 are columns F through O.
  totalsRow(s, 8, 15, 1, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Headings start at index 4 with two lines each; the single record row sits at index 6, its first
// cell in the counter format.
bool collectionSummary(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/CenRes.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Sheet1");
  pageSetup(s, Orientation::Portrait, 4, 5);
  columnWidths(s, {6, 32, 10, 11, 11, 11, 11});
  worksheet_write_string(s, 1, 2, "CENTRALIZATOR DEBITE RESTANTE", f.title);
  worksheet_write_string(s, 2, 2, "#LADATA", f.bold);
  const char* const heads[][2] = {{"Nr", "crt."}, {"Grupa", ""},     {"Tip", "persoana"}, {"Ramasita", ""},
                                  {"Curent", ""}, {"Plusuri", ""}, {"Majorari", ""}};
  headings(s, 4, f, heads, 7);
  recordRow(s, 6,
            {{"%NRCRT", f.counter}, {"#Grupa", f.text}, {"#Tip", f.text}, {"#RAM", f.number}, {"#CUR", f.number},
             {"#AVANS", f.number}, {"#MAJ", f.number}});
  totalsRow(s, 6, 7, 2, {3, 4, 5, 6}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

bool collectionRate(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/Grad.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Sheet1");
  pageSetup(s, Orientation::Landscape, 4, 5);
  columnWidths(s, {6, 32, 10, 13, 13, 13, 13, 13});
  worksheet_write_string(s, 1, 3, "GRADUL DE COLECTARE IMPOZITE", f.title);
  worksheet_write_string(s, 2, 3, "#LADATA", f.bold);
  const char* const heads[][2] = {{"Nr", "crt."},
                                  {"Grupa", ""},
                                  {"Tip", "persoana"},
                                  {"Matricola", "la 1 ianuarie"},
                                  {"Borderouri", "de debite"},
                                  {"Borderouri", "de scaderi"},
                                  {"Bonificatii", "acordate"},
                                  {"Matricola", "la zi"}};
  headings(s, 4, f, heads, 8);
  recordRow(s, 6,
            {{"%NRCRT", f.counter}, {"#Grupa", f.text}, {"#Tip", f.text}, {"#MAT0", f.number}, {"#DEBITE", f.number},
             {"#SCAZ", f.number}, {"#BONIF", f.number}, {"=D7+E7-F7-G7", f.number}});
  totalsRow(s, 6, 8, 2, {3, 4, 5, 6, 7}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

// Stops at the first workbook that cannot be written; those after it are not attempted.
bool writeArrearsTemplates(const std::string& dir) {
  return arrearsModel(dir) && collectionSummary(dir) && collectionRate(dir);
}

}  // namespace templates
