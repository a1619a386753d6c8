/*
 * Writes the four centralisers that have no template, building each workbook cell by cell through
 * a sheet::WorkbookWriter. Sheet wraps the writer with two Arial 9 fonts (plain at index 0, bold
 * at index 1), A4 landscape fit-to-width and narrow margins. It adds helpers for text, bold
 * headings, amounts and column widths. Each writer lays out its headings, then its rows from a
 * fixed starting row, then a total line when there were rows, and saves last. writeDocuments
 * supplies the rows and totals shared by the account and compensation centralisers.
 */
#include "cash/centraliser_workbooks.h"

#include "sheet/workbook_writer.h"

namespace dajdor::cash {
namespace {

// Font indices follow the order in which the constructor adds the fonts.
constexpr int kPlain = 0;
constexpr int kBold = 1;

std::string utf8(const QString& text) { return text.toStdString(); }

// A new workbook with the two fonts the centralisers use, printed on A4 landscape.
class Sheet {
 public:
  explicit Sheet(const std::string& path) : out(path) {
    out.addFont({"Arial", 9});
    out.addFont({"Arial", 9, true});
    out.setMargins(0.4, 0.4, 0.5, 0.5);
    out.setA4FitToWidth(sheet::WorkbookWriter::Orientation::Landscape);
    out.setFont(kPlain);
  }
  void text(int row, int column, const QString& value) { out.writeText(row, column, utf8(value)); }
  // Switches to bold for this one cell and back to plain, so all other writes stay plain.
  void bold(int row, int column, const QString& value) {
    out.setFont(kBold);
    text(row, column, value);
    out.setFont(kPlain);
  }
  struct Cell {
    int row;
    int column;
    const char* text;
  };
  void bold(std::initializer_list<Cell> cells) {
    for (const Cell& cell : cells) bold(cell.row, cell.column, cell.text);
  }
  void amount(int row, int column, std::int64_t value) { out.writeNumber(row, column, static_cast<double>(value)); }
  // A zero stays empty, so the eye finds the amounts.
  void amountOrEmpty(int row, int column, std::int64_t value) {
    if (value != 0) amount(row, column, value);
  }
  // Widths apply from column A in list order; {8, 20, 28} sets A, B and C.
  void widths(std::initializer_list<double> list) {
    int column = 1;
    for (double width : list) out.setColumnWidth(column++, width);
  }
  // A1 the town hall; A2/B2 the cashier; A3/B3 the period.
  void cashierHeading(const CentraliserHeading& h) {
    bold(1, 1, "PRIMARIA " + h.townHall);
    text(2, 1, "Casier");
    text(2, 2, h.cashier);
    text(3, 1, "Perioada");
    text(3, 2, periodText(h.first, h.last));
  }

  sheet::WorkbookWriter out;
};

// One row per document from `row`: ROL, holder, reference, the amounts from
// column D (a zero left empty) and the document's total at `totalColumn` (0:
// none); then "Totaluri :" and the column sums.
void writeDocuments(Sheet& sheet, int row, const DocumentColumns& data, int totalColumn) {
  // Amounts start at column D, so the third amount lands in column F (4 + 2).
  constexpr int kFirstAmount = 4;
  for (const DocumentAmounts& document : data.documents) {
    sheet.text(row, 1, document.rol);
    sheet.text(row, 2, document.holder);
    sheet.text(row, 3, document.reference);
    for (int i = 0; i < document.amounts.size(); ++i) sheet.amountOrEmpty(row, kFirstAmount + i, document.amounts[i]);
    // A totalColumn of 0 means no per-document total; compensations pass 0.
    if (totalColumn) sheet.amount(row, totalColumn, document.total);
    ++row;
  }
  // Without documents there is no "Totaluri :" line, so an empty period shows only the headings.
  if (data.documents.isEmpty()) return;
  sheet.bold(row, 2, "Totaluri :");
  // Column sums are written even when they are zero, unlike the per-document amounts.
  for (int i = 0; i < data.columnTotals.size(); ++i) sheet.amount(row, kFirstAmount + i, data.columnTotals[i]);
  if (totalColumn) sheet.amount(row, totalColumn, data.total);
}

}  // namespace

int writeAccountCentraliser(const std::string& path, const CentraliserHeading& heading, const AccountCentraliser& data) {
  Sheet sheet(path);
  sheet.widths({8, 20, 28});
  sheet.cashierHeading(heading);
  sheet.bold({{5, 4, "CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT"},
              {7, 1, "R.O.L."},
              {7, 2, "Titular"},
              {7, 3, "Nr.chit."},
              {8, 3, "Borderou, O.P"}});
  // Each account block writes its account on row 7 above its first column and its column names on
  // row 8, continuing from D. The general total takes the column after the last block.
  int column = 4;
  for (const AccountBlock& block : data.blocks) {
    sheet.bold(7, column, block.account);
    for (const QString& name : block.columnNames()) {
      sheet.out.setColumnWidth(column, 6);
      sheet.bold(8, column++, name);
    }
  }
  // With two blocks of 5 and 3 names, the amounts fill D to K and TOTAL goes in column L (4 + 8 =
  // 12).
  const int totalColumn = column;
  sheet.out.setColumnWidth(totalColumn, 7);
  sheet.bold(7, totalColumn, "TOTAL");
  sheet.bold(8, totalColumn, "general");
  writeDocuments(sheet, 9, data.rows, totalColumn);
  sheet.out.save();
  // Counts documents only, not the totals line.
  return static_cast<int>(data.rows.documents.size());
}

int writeIssuedDocuments(const std::string& path, const CentraliserHeading& heading,
                         const QList<IssuedDocument>& documents) {
  Sheet sheet(path);
  sheet.widths({8, 12, 13, 13, 16, 12});
  sheet.cashierHeading(heading);
  sheet.bold(5, 3, "LISTA CHITANTELOR ELIBERATE");
  int column = 1;
  for (const char* head : {"Nr.Crt.", "Seria", "Numar", "Data", "Incasator", "Total"}) sheet.bold(7, column++, head);
  int row = 8;
  std::int64_t sum = 0;
  for (const IssuedDocument& document : documents) {
    // Serial number derived from the row: row 8 gives 1.
    sheet.amount(row, 1, row - 7);
    sheet.text(row, 2, document.series);
    sheet.amount(row, 3, document.number);
    // An invalid day leaves the Data cell empty.
    if (document.day.isValid()) sheet.out.writeDate(row, 4, calendarDay(document.day));
    sheet.text(row, 5, document.cashier);
    sheet.amount(row, 6, document.total);
    sum += document.total;
    ++row;
  }
  if (!documents.isEmpty()) {
    // The TOTAL line leaves one blank row after the last document.
    sheet.bold(row + 1, 5, "TOTAL");
    sheet.amount(row + 1, 6, sum);
  }
  sheet.out.save();
  return static_cast<int>(documents.size());
}

int writeCashierSums(const std::string& path, const CentraliserHeading& heading, const QList<GroupCashierSums>& groups) {
  Sheet sheet(path);
  sheet.widths({25, 13, 12, 22, 7});
  sheet.bold(1, 1, "PRIMARIA " + heading.townHall);
  sheet.bold(3, 2, "BORDEROU CENTRALIZATOR");
  sheet.text(4, 2, "perioada " + periodText(heading.first, heading.last));
  int column = 1;
  for (const char* head : {"Denumire creanta", "Cod clasificare", "Tip persoana", "Incasator", "Suma"})
    sheet.bold(6, column++, head);
  // written counts only cashier lines, not the group TOTAL lines.
  int row = 7, written = 0;
  std::int64_t sum = 0;
  for (const GroupCashierSums& group : groups) {
    // Each group must hold at least one sum; its first one supplies the account and person type
    // shown for the whole group.
    const CashierSum& first = group.sums.first();
    sheet.text(row, 1, group.group);
    sheet.text(row, 2, first.account);
    // Any person type other than "F" is shown as "Juridica".
    sheet.text(row, 3, first.personType == QLatin1String("F") ? "Fizica" : "Juridica");
    for (const CashierSum& cashier : group.sums) {
      sheet.text(row, 4, cashier.cashier);
      sheet.amount(row++, 5, cashier.total);
      ++written;
    }
    // Each group's total sits on the row right after its last cashier.
    sheet.bold(row, 4, "TOTAL");
    sheet.amount(row++, 5, group.total);
    sum += group.total;
  }
  if (!groups.isEmpty()) {
    // Skips one row before TOTAL GENERAL, then puts the accountant's label and name on the next
    // two rows.
    sheet.bold(row + 1, 4, "TOTAL GENERAL");
    sheet.amount(row + 1, 5, sum);
    sheet.text(row + 2, 2, "Contabil,");
    sheet.text(row + 3, 2, heading.accountant);
  }
  sheet.out.save();
  return written;
}

int writeCompensations(const std::string& path, const CentraliserHeading& heading, const CompensationCentraliser& data) {
  Sheet sheet(path);
  sheet.widths({8, 22, 24});
  sheet.cashierHeading(heading);
  sheet.bold({{5, 4, "CENTRALIZATOR COMPENSARI"}, {7, 3, "Nr.O.P."}, {8, 1, "ROL"}, {8, 2, "Titular"}, {8, 3, "Borderou"}});
  int column = 4;
  for (const CompensationBlock& block : data.blocks) {
    sheet.bold(7, column, block.group);
    // Main groups write the person type on row 8 and the account on row 9, two columns into the
    // block. Other groups write the account on row 9 in the block's first column and get wider
    // columns.
    if (block.mainGroup) {
      sheet.text(8, column + 2, block.personType == QLatin1String("J") ? "persoane juridice" : "persoane fizice");
      sheet.text(9, column + 2, block.account);
    } else {
      sheet.text(9, column, block.account);
    }
    for (const QString& name : block.columnNames()) {
      sheet.out.setColumnWidth(column, block.mainGroup ? 6 : 8);
      sheet.bold(10, column++, name);
    }
  }
  // Rows start at 11, with no general total column.
  writeDocuments(sheet, 11, data.rows, 0);
  sheet.out.save();
  return static_cast<int>(data.rows.documents.size());
}

}  // namespace dajdor::cash
