// The templates of the listings under "Liste si Formulare": each cell named by
// the listing that fills it, headings that repeat on every printed page.
#include "templates.h"

#include "template_formats.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace templates {
namespace {

// One heading over columns `first` to `last` of a row.
void over(lxw_worksheet* s, int row, int first, int last, const char* text, const Formats& f) {
  // A heading over one column is written as a plain cell; only a span of two or more columns is
  // merged.
  const auto r = static_cast<lxw_row_t>(row);
  if (first == last) worksheet_write_string(s, r, static_cast<lxw_col_t>(first), text, f.heading);
  else worksheet_merge_range(s, r, static_cast<lxw_col_t>(first), r, static_cast<lxw_col_t>(last), text, f.heading);
}

// Headings one per column from `first` on a row.
void across(lxw_worksheet* s, int row, int first, const std::vector<const char*>& texts, const Formats& f) {
  // The comma operator writes one heading and then moves on a column, so {"mp", "ha"} from column
  // 3 lands in columns 3 and 4.
  for (const char* text : texts) over(s, row, first, first, text, f), ++first;
}

// A heading down the rows `first` to `last` of a column.
void down(lxw_worksheet* s, int first, int last, int col, const char* text, const Formats& f) {
  // Always merges; every call in this file spans two or three rows (4–6, 5–6 or 4–5).
  worksheet_merge_range(s, static_cast<lxw_row_t>(first), static_cast<lxw_col_t>(col), static_cast<lxw_row_t>(last),
                        static_cast<lxw_col_t>(col), text, f.heading);
}

// Each call adds a new bordered format to the workbook, so a plain and a bold variant of one
// number format are two separate calls.
lxw_format* numberFormat(lxw_workbook* book, const char* format, bool bold) {
  lxw_format* f = bordered(book, bold);
  format_set_num_format(f, format);
  return f;
}

// Bordered, not bold, centred horizontally; used for columns holding a single mark and for the "X"
// cells.
lxw_format* centred(lxw_workbook* book) {
  lxw_format* f = bordered(book, false);
  format_set_align(f, LXW_ALIGN_CENTER);
  return f;
}

// Writes the fines listing: two heading rows at 4–5, the record row at 6 with one marker per
// column, and a totals row below it summing the assessed and remaining amounts.
bool fines(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/Amenzi1.xlsx").c_str());
  // When workbook_new gives null nothing is written and false stops the caller's chain.
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_format* mark = centred(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Lista1");
  // Rows 4–5 are the two heading rows that headings writes below, so they repeat at the top of
  // every printed page.
  pageSetup(s, Orientation::Landscape, 4, 5);
  columnWidths(s, {6, 28, 14, 16, 30, 8, 26, 9, 11, 11, 11, 9});
  worksheet_write_string(s, 1, 4, "#LISTA", f.title);
  worksheet_write_string(s, 2, 4, "#DATA", f.bold);
  const char* const heads[][2] = {{"Nr", "crt."},         {"Nume si prenume", ""}, {"CNP / CUI", ""},
                                  {"Localitatea", ""},    {"Adresa", ""},          {"Rol", ""},
                                  {"Document", "justificativ"}, {"Nr.", ""},      {"Data", ""},
                                  {"Suma", "stabilita"},  {"Rest", "de plata"},    {"Achitat", "in 48 h"}};
  // Each pair fills rows 4 and 5 of its column; a pair with an empty second text is merged over
  // both rows.
  headings(s, 4, f, heads, 12);
  // The twelve markers fill columns 0–11 in order and "#DBF" follows in column 12.
  recordRow(s, 6,
            {{"%NRCRT", f.counter}, {"#NUMEP", f.text}, {"#CNP", f.text}, {"#SATUL", f.text}, {"#ADRESA", f.text},
             {"#ROL", f.text}, {"#DOCJUS", f.text}, {"#NR", f.text}, {"#DINDATA", f.date}, {"#VAL1", f.number},
             {"#SOLD1", f.number}, {"#A48", mark}});
  // Blanks columns 0–11 of row 7 and writes "TOTAL" in column 8. Under the two amount columns it
  // puts =SUM(J6:J7) and =SUM(K6:K7), so records inserted at the record row fall inside both
  // ranges.
  totalsRow(s, 6, 12, 8, {9, 10}, f);
  // The file is written on close, so a failed write only shows up here, as false.
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the list of tax-exempt persons: headings at rows 4–5, the record row at 6, and no totals
// row.
bool exemptions(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/Scutiri.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_format* mark = centred(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Scutiri");
  pageSetup(s, Orientation::Portrait, 4, 5);
  columnWidths(s, {6, 16, 8, 32, 9, 11, 9, 11, 11});
  worksheet_write_string(s, 1, 4, "LISTA PERSOANELOR SCUTITE", f.title);
  worksheet_write_string(s, 2, 4, "DE PLATA IMPOZITELOR", f.bold);
  const char* const heads[][2] = {{"Nr", "crt."},   {"Localitatea", ""}, {"Rol", ""},
                                  {"Nume si prenume", ""}, {"Cladiri", ""},  {"Curti", "constructii"},
                                  {"Auto", ""},     {"Teren", "intravilan"}, {"Teren", "extravilan"}};
  headings(s, 4, f, heads, 9);
  // The mark markers are not in numeric order by column: the Auto column holds #A4 and the
  // intravilan land column holds #A3.
  recordRow(s, 6,
            {{"%NRCRT", f.counter}, {"#SATUL", f.text}, {"#ROL", f.text}, {"#NUMEP", f.text}, {"#A1", mark},
             {"#A2", mark}, {"#A4", mark}, {"#A3", mark}, {"#A5", mark}});
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the vehicle listing with headings one row higher, at rows 3–4, the record row at 5, and
// no totals.
bool vehicles(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/ListaAuto.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Sheet1");
  pageSetup(s, Orientation::Landscape, 3, 4);
  columnWidths(s, {6, 12, 8, 10, 28, 14, 16, 30, 16, 10});
  worksheet_write_string(s, 1, 5, "LISTA AUTO", f.title);
  const char* const heads[][2] = {{"Nr", "crt."},     {"Nr.", "inmatriculare"}, {"Rol", ""},  {"Tip", "persoana"},
                                  {"Nume si prenume", ""}, {"CNP / CUI", ""},    {"Localitatea", ""}, {"Adresa", ""},
                                  {"Marca", ""},       {"Capacitate", "cmc"}};
  headings(s, 3, f, heads, 10);
  recordRow(s, 5,
            {{"%NRCRT", f.counter}, {"#NRDOS", f.text}, {"#ROL", f.text}, {"#TIP", f.text}, {"#NUMEP", f.text},
             {"#CNP", f.text}, {"#SATUL", f.text}, {"#ADRESA", f.text}, {"#MARCA", f.text}, {"#CAPACIT", f.number}});
  return workbook_close(book) == LXW_NO_ERROR;
}

bool heavyVehicles(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/Peste12.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Sheet1");
  pageSetup(s, Orientation::Portrait, 4, 5);
  columnWidths(s, {6, 9, 34, 11, 12, 14});
  worksheet_write_string(s, 0, 0, "#UAT", f.bold);
  // A title format of its own: 12-point centred bold Arial, smaller than the shared 14-point
  // title.
  lxw_format* title = workbook_add_format(book);
  format_set_font_name(title, "Arial");
  format_set_font_size(title, 12);
  format_set_bold(title);
  format_set_align(title, LXW_ALIGN_CENTER);
  worksheet_write_string(s, 2, 3, "BORDEROU MIJLOACE DE TRANSPORT PESTE 12 T", title);
  const char* const heads[][2] = {{"Nr", "crt."}, {"Rol", ""}, {"Nume si prenume / Denumire", ""},
                                  {"Tip", "persoana"}, {"Numar", "vehicule"}, {"Impozit", "(lei)"}};
  headings(s, 4, f, heads, 6);
  recordRow(s, 6,
            {{"%NRCRT", f.counter}, {"#ROL", f.text}, {"#Numep", f.text}, {"#Tip", f.text}, {"#NRX", f.number},
             {"#IMP", f.number}});
  // Totals under the vehicle count and tax columns, =SUM(E6:E7) and =SUM(F6:F7), with "TOTAL" in
  // column 3.
  totalsRow(s, 6, 6, 3, {4, 5}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes a fixed grid rather than a record table: six headings merged over rows 4–6, then three
// labelled rows of markers at rows 7–9. There is no record row, no "#DBF" and no totals row.
bool buildings(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/Cladiri.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Cladiri");
  // Called without heading rows, unlike the other listings.
  pageSetup(s, Orientation::Landscape);
  columnWidths(s, {14, 18, 18, 18, 18, 18, 18});
  worksheet_write_string(s, 0, 0, "Primaria", f.bold);
  worksheet_write_string(s, 0, 1, "#PRIMARIA", f.bold);
  worksheet_write_string(s, 1, 3, "TABEL CLADIRI IMPOZABILE ALE PERSOANELOR FIZICE", f.title);
  const char* const heads[] = {"Total cladiri impozabile",
                               "Prima cladire in afara celei de domiciliu",
                               "A doua cladire in afara celei de domiciliu",
                               "A treia cladire in afara celei de domiciliu",
                               "Cladiri peste 100 mp (pana la 150 mp)",
                               "Cladiri peste 150 mp"};
  // Column 0 gets an empty merged block over the same rows as the six headings beside it.
  worksheet_merge_range(s, 4, 0, 6, 0, "", f.heading);
  for (lxw_col_t c = 0; c < 6; ++c) worksheet_merge_range(s, 4, c + 1, 6, c + 1, heads[c], f.heading);
  const std::pair<const char*, std::array<const char*, 6>> rows[] = {
      {"Numar", {"#N11", "#N21", "#N31", "#N41", "#N51", "#N61"}},
      {"Suprafata (mp)", {"#N12", "#N22", "#N32", "#N42", "X", "X"}},
      {"Impozit (lei)", {"#N13", "#N23", "#N33", "#N43", "#N53", "#N63"}}};
  // The first column's figures arrive as text: aligned right like the numbers.
  lxw_format* figure = numberFormat(book, "#,##0", false);
  format_set_align(figure, LXW_ALIGN_RIGHT);
  lxw_format* mark = centred(book);
  lxw_row_t row = 7;
  // Each label goes in column 0 and its six markers in columns 1–6. Markers beginning with 'X'
  // (the last two area cells) are centred; all others use the right-aligned figure format.
  for (const auto& [label, markers] : rows) {
    worksheet_write_string(s, row, 0, label, f.totalLabel);
    for (lxw_col_t c = 0; c < 6; ++c)
      worksheet_write_string(s, row, c + 1, markers[c], markers[c][0] == 'X' ? mark : figure);
    ++row;
  }
  // Printing is limited to rows 0–10 and columns 0–6.
  worksheet_print_area(s, 0, 0, 10, 6);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the land-movement borderou. Six fixed headings are merged over rows 4–6, and a group
// heading spans columns 6–15, split into five land categories of two columns each. The record row
// sits at row 7, with hectare totals below it.
bool landMovements(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/TE.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_format* hectares = numberFormat(book, "0.00##", false);
  lxw_format* hectaresTotal = numberFormat(book, "0.00##", true);
  lxw_worksheet* s = workbook_add_worksheet(book, "Detalii");
  pageSetup(s, Orientation::Landscape, 4, 6);
  columnWidths(s, {5, 14, 7, 22, 7, 10, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
  worksheet_write_string(s, 0, 0, "#UAT", f.bold);
  worksheet_write_string(s, 2, 6, "Borderou miscari terenuri", f.title);
  worksheet_write_string(s, 3, 6, "#perioada", f.bold);
  const char* const fixed[] = {"Nr crt.", "Localitatea", "Rol", "Document", "Nr.", "Data"};
  for (lxw_col_t c = 0; c < 6; ++c) worksheet_merge_range(s, 4, c, 6, c, fixed[c], f.heading);
  worksheet_merge_range(s, 4, 6, 4, 15, "Suprafata (ha): + intrari, - iesiri", f.heading);
  const char* const categories[] = {"Arabil", "Vii", "Pasuni - fanete", "Paduri", "Livezi"};
  for (lxw_col_t c = 0; c < 5; ++c) {
    // Category c takes columns 6+2c and 7+2c, so "Livezi" (c=4) spans 14–15, the last two columns
    // of the group heading.
    worksheet_merge_range(s, 5, 6 + 2 * c, 5, 7 + 2 * c, categories[c], f.heading);
    worksheet_write_string(s, 6, 6 + 2 * c, "Intrav", f.heading);
    worksheet_write_string(s, 6, 7 + 2 * c, "Extrav.", f.heading);
  }
  recordRow(s, 7,
            {{"%NRCRT", f.counter}, {"#LOCALIT", f.text}, {"#ROL", f.text}, {"#DOCJUS", f.text}, {"#NR", f.text},
             {"#DINDATA", f.date}, {"#I1", hectares}, {"#E1", hectares}, {"#I2", hectares}, {"#E2", hectares},
             {"#I3", hectares}, {"#E3", hectares}, {"#I4", hectares}, {"#E4", hectares}, {"#I5", hectares},
             {"#E5", hectares}});
  std::vector<Sum> summed;
  // All ten hectare columns are summed in the bold hectare format; column 6, for example, as
  // =SUM(G7:G8).
  for (int c = 6; c <= 15; ++c) summed.emplace_back(c, hectaresTotal);
  totalsRow(s, 7, 16, 5, summed, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the ROL–account analysis. Headings are merged by hand over rows 3–4, with a two-row split
// only under "Ramasita 2013". The record row at 5 has no counter column, and the totals sit under
// columns 6–10.
bool accountAnalysis(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/SAnalitica.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Foaie1");
  pageSetup(s, Orientation::Landscape, 3, 4);
  columnWidths(s, {7, 26, 14, 14, 24, 26, 10, 10, 10, 10, 10});
  worksheet_write_string(s, 1, 4, "Situatia analitica ROL - Cont", f.title);
  const char* const fixed[] = {"Rol", "Nume si prenume", "CNP / CUI", "Localitatea", "Adresa", "Grupa"};
  for (lxw_col_t c = 0; c < 6; ++c) worksheet_merge_range(s, 3, c, 4, c, fixed[c], f.heading);
  worksheet_merge_range(s, 3, 6, 3, 7, "Ramasita 2013", f.heading);
  worksheet_write_string(s, 4, 6, "Debit", f.heading);
  worksheet_write_string(s, 4, 7, "Accesorii", f.heading);
  worksheet_merge_range(s, 3, 8, 4, 8, "Debite curente", f.heading);
  worksheet_merge_range(s, 3, 9, 4, 9, "INCASARI 2014", f.heading);
  worksheet_merge_range(s, 3, 10, 4, 10, "SOLD final", f.heading);
  // With no counter, "#ROL" sits in column 0 and "#DBF" ends up in column 11.
  recordRow(s, 5,
            {{"#ROL", f.text}, {"#NumeP", f.text}, {"#CNP", f.text}, {"#SAT", f.text}, {"#Adresa", f.text},
             {"#GRUPA", f.text}, {"#RESTS", f.number}, {"#RESTPENS", f.number}, {"#CURENTS", f.number},
             {"#INCASS", f.number}, {"#SOLDS", f.number}});
  totalsRow(s, 5, 11, 5, {6, 7, 8, 9, 10}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// "Localitatea:" and its marker, the title, on the first rows of a register.
void registerTitle(lxw_worksheet* s, int titleColumn, const char* title, const Formats& f) {
  // Each register puts its locality label and marker in row 0, columns 1–2; only the title column
  // varies.
  worksheet_write_string(s, 0, 1, "Localitatea:", f.bold);
  worksheet_write_string(s, 0, 2, "#LOC", f.bold);
  worksheet_write_string(s, 2, static_cast<lxw_col_t>(titleColumn), title, f.title);
}

// Writes the land register. Owner columns 0–2 are merged over rows 4–6, intravilan land spans
// columns 3–9 and extravilan land 10–15, each ending in its tax column. Column 16 holds a formula
// for the general total.
bool landRegister(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/RMTeren.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_format* ha = numberFormat(book, "0.00##", false);
  lxw_format* haTotal = numberFormat(book, "0.00##", true);
  lxw_worksheet* s = workbook_add_worksheet(book, "RMTeren");
  pageSetup(s, Orientation::Landscape, 4, 6);
  columnWidths(s, {7, 24, 14, 9, 8, 8, 8, 8, 8, 9, 8, 8, 8, 8, 8, 9, 10});
  registerTitle(s, 6, "REGISTRUL MATRICOL TEREN", f);
  down(s, 4, 6, 0, "Rol", f);
  down(s, 4, 6, 1, "Nume si prenume", f);
  down(s, 4, 6, 2, "CNP / CUI", f);
  over(s, 4, 3, 9, "TEREN INTRAVILAN", f);
  across(s, 5, 3, {"Curti constr.", "Arabil", "Vii", "Livezi", "Paduri", "Pasuni fanete", "Impozit"}, f);
  across(s, 6, 3, {"mp", "ha", "ha", "ha", "ha", "ha", "lei"}, f);
  over(s, 4, 10, 15, "TEREN EXTRAVILAN", f);
  across(s, 5, 10, {"Arabil", "Vii", "Livezi", "Paduri", "Pasuni fanete", "Impozit"}, f);
  across(s, 6, 10, {"ha", "ha", "ha", "ha", "ha", "lei"}, f);
  down(s, 4, 6, 16, "Total general", f);
  // The last cell is a formula: J8 and P8 are the intravilan and extravilan tax cells (columns 9
  // and 15) of the record row, which is Excel row 8.
  recordRow(s, 7,
            {{"#ROL", f.text}, {"#NUMEP", f.text}, {"#CNP", f.text}, {"#C1", ha}, {"#C2", ha}, {"#C3", ha},
             {"#C4", ha}, {"#C5", ha}, {"#C6", ha}, {"#C7", f.number}, {"#C8", ha}, {"#C9", ha}, {"#C10", ha},
             {"#C11", ha}, {"#C12", ha}, {"#C13", f.number}, {"=J8+P8", f.number}});
  std::vector<Sum> summed;
  // Columns 9, 15 and 16 (the two taxes and the general total) pass null, so totalsRow uses the
  // integer total format; the hectare columns get the bold hectare format.
  for (int c = 3; c <= 16; ++c) summed.emplace_back(c, c == 9 || c >= 15 ? nullptr : haTotal);
  totalsRow(s, 7, 17, 2, summed, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the buildings register: owner columns 0–2, two four-column groups for dwellings and
// annexes, and the building tax in column 11.
bool buildingsRegister(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/RMCladiri.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_format* area = numberFormat(book, "0.00", false);
  lxw_format* year = numberFormat(book, "0", false);
  lxw_worksheet* s = workbook_add_worksheet(book, "RMCladiri");
  pageSetup(s, Orientation::Landscape, 4, 6);
  columnWidths(s, {7, 26, 14, 9, 7, 9, 7, 9, 7, 9, 7, 11});
  registerTitle(s, 6, "REGISTRUL MATRICOL CLADIRI", f);
  down(s, 4, 6, 0, "Rol", f);
  down(s, 4, 6, 1, "Nume si prenume", f);
  down(s, 4, 6, 2, "CNP / CUI", f);
  // Each group spans four columns from first (dwellings 3–6, annexes 7–10), split into two
  // material pairs of area and year.
  for (const auto& [first, text] : {std::pair{3, "Locuinte"}, {7, "Cladiri anexe"}}) {
    over(s, 4, first, first + 3, text, f);
    over(s, 5, first, first + 1, "Beton, caramida", f);
    over(s, 5, first + 2, first + 3, "Lemn, chirpici", f);
    across(s, 6, first, {"mp", "anul", "mp", "anul"}, f);
  }
  down(s, 4, 6, 11, "Impozit cladiri", f);
  recordRow(s, 7,
            {{"#ROL", f.text}, {"#NUMEP", f.text}, {"#CNP", f.text}, {"#C1", area}, {"#C2", year}, {"#C3", area},
             {"#C4", year}, {"#C5", area}, {"#C6", year}, {"#C7", area}, {"#C8", year}, {"#C9", f.number}});
  // Only the area columns 3, 5, 7 and 9 and the tax column 11 are summed; the year columns stay
  // blank in the totals row.
  totalsRow(s, 7, 12, 2, {3, 5, 7, 9, 11}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the vehicle register: title in column 2, headings at rows 3–4, the record row at 5, and a
// single total under the tax column 6.
bool vehiclesRegister(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/RMAuto.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "RMCladiri");
  pageSetup(s, Orientation::Portrait, 3, 4);
  columnWidths(s, {7, 26, 14, 30, 6, 8, 10});
  registerTitle(s, 2, "REGISTRUL MATRICOL Mijloace de transport", f);
  const char* const heads[][2] = {{"Rol", ""},     {"Nume si prenume", ""}, {"CNP / CUI", ""}, {"Mijlocul de transport", ""},
                                  {"U.M.", ""},    {"Cantitate", ""},       {"Impozit", "(lei)"}};
  headings(s, 3, f, heads, 7);
  recordRow(s, 5,
            {{"#ROL", f.text}, {"#NUMEP", f.text}, {"#CNP", f.text}, {"#DENUM", f.text}, {"#UM", f.text},
             {"#CANT", f.number}, {"#SUMA", f.number}});
  totalsRow(s, 5, 7, 4, {6}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the cumulated register with 31 columns. The layout is counter, rol and name; then
// buildings (3–10) and their tax (11); intravilan land (12–18) and its tax (19); extravilan land
// (20–27) and its tax (28); transport (29); and the general total (30). The record markers
// #A1–#A27 are generated.
bool cumulatedRegister(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/MatricTot.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_format* quantity = numberFormat(book, "0.00##", false);
  lxw_format* quantityTotal = numberFormat(book, "0.00##", true);
  lxw_format* year = numberFormat(book, "0", false);
  lxw_worksheet* s = workbook_add_worksheet(book, "Matricola");
  pageSetup(s, Orientation::Landscape, 4, 6);
  worksheet_set_column(s, 0, 0, 5, nullptr);
  worksheet_set_column(s, 1, 1, 6, nullptr);
  worksheet_set_column(s, 2, 2, 22, nullptr);
  // Columns 3–30 share one width of 7.
  worksheet_set_column(s, 3, 30, 7, nullptr);
  worksheet_write_string(s, 0, 1, "#Localitatea", f.bold);
  worksheet_write_string(s, 2, 2, "REGISTRUL MATRICOL", f.title);
  worksheet_write_string(s, 2, 4, "#ANUL", f.title);
  down(s, 4, 6, 0, "Nr crt.", f);
  down(s, 4, 6, 1, "Rol", f);
  down(s, 4, 6, 2, "Nume si prenume", f);
  for (const auto& [first, text] : {std::pair{3, "LOCUINTE"}, {7, "CLADIRI ANEXE"}}) {
    over(s, 4, first, first + 3, text, f);
    over(s, 5, first, first + 1, "Beton, caramida", f);
    over(s, 5, first + 2, first + 3, "Lemn, chirpici", f);
    across(s, 6, first, {"mp", "anul", "mp", "anul"}, f);
  }
  down(s, 4, 6, 11, "Impozit cladiri", f);
  over(s, 4, 12, 19, "TEREN INTRAVILAN", f);
  down(s, 5, 6, 12, "Curti constr. (mp)", f);
  across(s, 5, 13, {"Arabil", "Pasuni fanete", "Vii", "Livezi", "Paduri", "Ape"}, f);
  across(s, 6, 13, {"ha", "ha", "ha", "ha", "ha", "ha"}, f);
  down(s, 5, 6, 19, "Impozit", f);
  over(s, 4, 20, 28, "TEREN EXTRAVILAN", f);
  across(s, 5, 20, {"Arabil", "Pasuni fanete", "Vii", "Livezi", "Paduri", "Teren constr.", "Ape", "Amenaj. piscicole"}, f);
  across(s, 6, 20, {"ha", "ha", "ha", "ha", "ha", "ha", "ha", "ha"}, f);
  down(s, 5, 6, 28, "Impozit", f);
  down(s, 4, 6, 29, "Mijloace transport", f);
  down(s, 4, 6, 30, "TOTAL GENERAL", f);
  // All 27 marker strings are built before any pointer is taken. The Cell entries hold c_str()
  // pointers, and growing the vector afterwards could move short strings and leave those pointers
  // dangling.
  const std::vector<std::string> markers = [] {
    std::vector<std::string> m;
    for (int n = 1; n <= 27; ++n) m.push_back("#A" + std::to_string(n));
    return m;
  }();
  std::vector<Cell> cells{{"%NRCRT", f.counter}, {"#ROL", f.text}, {"#NUMEP", f.text}};
  std::vector<Sum> summed;
  // Marker n goes into column n+2, so #A1 is column 3 and #A27 is column 29.
  for (int n = 1; n <= 27; ++n) {
    // Markers 2, 4, 6 and 8 are the year columns 4, 6, 8 and 10; they get the year format and no
    // total.
    const bool isYear = n == 2 || n == 4 || n == 6 || n == 8;
    // Markers 9, 17, 26 and 27 fill columns 11, 19, 28 and 29 (building tax, both land taxes and
    // transport) and use the integer formats.
    const bool isTax = n == 9 || n == 17 || n == 26 || n == 27;
    cells.push_back({markers[static_cast<std::size_t>(n - 1)].c_str(), isYear ? year : isTax ? f.number : quantity});
    if (!isYear) summed.emplace_back(2 + n, isTax ? nullptr : quantityTotal);
  }
  // General total in column 30: L, T, AC and AD are columns 11, 19, 28 and 29 of the record row
  // (Excel row 8).
  cells.push_back({"=L8+T8+AC8+AD8", f.number});
  // Column 30 is summed as well, giving 24 sums: the 23 non-year markers plus the general total.
  summed.emplace_back(30);
  recordRow(s, 7, cells);
  // Columns 0–30 are blanked in the totals row and "TOTAL" goes in column 2; "#DBF" sits in column
  // 31.
  totalsRow(s, 7, 31, 2, summed, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

// Writes the guard and fire-protection register: headings at rows 4–5, the record row at 6, and
// totals under the four amount columns.
bool psiGuardRegister(const std::string& dir) {
  lxw_workbook* book = workbook_new((dir + "/PazaPSI.xlsx").c_str());
  if (!book) return false;
  const Formats f = makeFormats(book);
  lxw_worksheet* s = workbook_add_worksheet(book, "Paza-PSI");
  pageSetup(s, Orientation::Portrait, 4, 5);
  columnWidths(s, {6, 18, 8, 11, 11, 11, 11});
  worksheet_write_string(s, 1, 3, "#TITLU", f.title);
  worksheet_write_string(s, 2, 3, "la 01.ianuarie", f.bold);
  down(s, 4, 5, 0, "Nr crt.", f);
  down(s, 4, 5, 1, "Localitatea", f);
  down(s, 4, 5, 2, "Rol", f);
  over(s, 4, 3, 4, "Paza", f);
  over(s, 4, 5, 6, "PSI", f);
  across(s, 5, 3, {"Curent", "Ramasita", "Curent", "Ramasita"}, f);
  recordRow(s, 6,
            {{"%NRCRT", f.counter}, {"#SATUL", f.text}, {"#ROL", f.text}, {"#PAZACURENT", f.number},
             {"#PAZAREST", f.number}, {"#PSICURENT", f.number}, {"#PSIREST", f.number}});
  totalsRow(s, 6, 7, 2, {3, 4, 5, 6}, f);
  return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace

// The templates are written in turn; && stops at the first failure, so the later files are not
// written.
bool writeListingTemplates(const std::string& dir) {
  return fines(dir) && exemptions(dir) && vehicles(dir) && heavyVehicles(dir) && buildings(dir) &&
         landMovements(dir) && accountAnalysis(dir) && landRegister(dir) && buildingsRegister(dir) &&
         vehiclesRegister(dir) && cumulatedRegister(dir) && psiGuardRegister(dir);
}

}  // namespace templates
