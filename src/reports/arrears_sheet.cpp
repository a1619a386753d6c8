// "ModelRam" filled cell by cell: row 7 names the groups over their columns
// (F onwards, up to the "#" column before TOTAL), row 9 is the taxpayer row
// whose copies hold the data, the totals row under it sums from the headings
// down, so every inserted row is counted.
#include "reports/arrears_list.h"

#include "reports/listing_run.h"
#include "report/receipt.h"
#include "store/interaction.h"
#include "store/template_export.h"

#include <QDate>
#include <QHash>

namespace dajdor::reports {
namespace {

// The sheet's rows and columns are counted from 1: row 7 holds the group names, row 8 the headings
// and row 9 the template's taxpayer row. Amounts start in column 6 (F).
constexpr int kGroupRow = 7;
constexpr int kHeadingRow = 8;
constexpr int kFirstRow = 9;  // the taxpayer row of the template
constexpr int kFirstAmountColumn = 6;
constexpr int kNewGroupColumn = 14;  // where a group without a column gets one, before "#"

const QString kArrearsTitle = QStringLiteral("Lista cu Ramasite");
const QString kCreditsTitle = QStringLiteral("Lista cu Plusuri");
const QString kByAddressTitle = QStringLiteral("Lista cu Ramasite - Adresa");

// toStdString converts to UTF-8, the encoding in which the worksheet's text is read back and
// compared.
std::string utf8(const QString& text) { return text.toStdString(); }

class ArrearsSheet {
 public:
  explicit ArrearsSheet(sheet::Worksheet& sheet) : sheet_(sheet) {}

  // The group's column, inserted before the "#" column when the template has none.
  int groupColumn(const QString& group) {
    // The search runs from column F up to the column before the last one.
    const int lastButOne = sheet_.lastColumn() - 1;
    for (int c = kFirstAmountColumn; c <= lastButOne; ++c)
      if (QString::fromStdString(sheet_.text(kGroupRow, c)).trimmed().compare(group, Qt::CaseInsensitive) == 0)
        return c;
    // Every new group goes in at column 14, so each later insertion lands before the ones already
    // made. Inserting groupsMet, which runs last to first, therefore leaves the new columns in the
    // order the groups were first met.
    sheet_.insertColumnCopies(lastButOne, 1, kNewGroupColumn);
    sheet_.setText(kGroupRow, kNewGroupColumn, utf8(group));
    return kNewGroupColumn;
  }

  void writeRows(const ArrearsRows& data) {
    // Every column is in place before the first row, so each group's is looked up once.
    for (const QString& group : data.groupsMet) groupColumn(group);
    QHash<QString, int> columns;
    for (const QString& group : data.groupsMet) columns.insert(group.toUpper(), groupColumn(group));
    // With no rows, the group columns are still added, but no rows are copied.
    if (data.rows.isEmpty()) return;
    sheet_.insertRowCopies(kFirstRow, 1, kFirstRow, static_cast<int>(data.rows.size()));
    int row = kFirstRow;
    for (const ArrearsRow& r : data.rows) {
      sheet_.setText(row, 1, utf8(r.role));
      sheet_.setText(row, 2, utf8(r.name));
      sheet_.setText(row, 3, utf8(r.personLetter));
      sheet_.setText(row, 4, utf8(r.address));
      sheet_.setText(row, 5, utf8(r.code));
      for (const auto& [group, amounts] : r.groups) {
        const int column = columns.value(group.toUpper());
        // Penalties sit in the column just right of the group's value column.
        amount(row, column, amounts.value);
        amount(row, column + 1, amounts.penalties);
      }
      ++row;
    }
  }

  void headCredits() {
    // The loop stops before the last column, so only the amount columns are checked.
    for (int c = kFirstAmountColumn; c < sheet_.lastColumn(); ++c)
      if (QString::fromStdString(sheet_.text(kHeadingRow, c)).trimmed() == QLatin1String("Sold"))
        sheet_.setText(kHeadingRow, c, "Plus");
  }

  // The rows sorted by address with the template row gone; the address only on
  // the first row of each, the sum of its rows on the last, in a new column.
  void groupByAddress(int rowCount) {
    // The sorted range spans one row more than the data, rowCount + 1 rows ordered by the address
    // column; then the row at kFirstRow is deleted.
    sheet_.sortRows(kFirstRow, kFirstRow + rowCount, 4);
    sheet_.deleteRows(kFirstRow);
    const int sumColumn = sheet_.lastColumn() + 1;
    // The last column is left out of the sum. With a last column of 16, the sum goes in column 17
    // and columns 6 to 15 are added.
    const int lastAmountColumn = sumColumn - 2;
    sheet_.setText(kGroupRow, sumColumn, "Total pe adresa");
    // The new column takes the style of the column to its left, both in the heading and on each
    // row.
    sheet_.setStyle(kGroupRow, sumColumn, sheet_.style(kGroupRow, sumColumn - 1));
    double sum = 0;
    for (int row = kFirstRow; row < kFirstRow + rowCount; ++row) {
      const std::string address = sheet_.text(row, 4);
      for (int c = kFirstAmountColumn; c <= lastAmountColumn; ++c) sum += sheet_.number(row, c).value_or(0);
      // A row ends its address when the next row's address differs or the data ends. The
      // comparison is exact, so the sort must keep equal addresses together.
      const bool lastOfAddress = row + 1 == kFirstRow + rowCount || sheet_.text(row + 1, 4) != address;
      sheet_.setStyle(row, sumColumn, sheet_.style(row, sumColumn - 1));
      if (lastOfAddress) {
        // Two rows at one address holding 100 and 50 leave the first row's sum cell empty and put
        // 150 on the second.
        sheet_.setNumber(row, sumColumn, sum);
        sum = 0;
      }
    }
    // The walk runs bottom-up so that every comparison still sees the address of the row above,
    // before that address is cleared.
    for (int row = kFirstRow + rowCount - 1; row > kFirstRow; --row)
      if (sheet_.text(row, 4) == sheet_.text(row - 1, 4)) sheet_.clear(row, 4);
  }

 private:
  // A zero stays empty.
  void amount(int row, int column, std::int64_t value) {
    // The value is added to what the cell already holds, so repeated writes to one cell
    // accumulate; a total of zero leaves the cell empty.
    const double sum = sheet_.number(row, column).value_or(0) + static_cast<double>(value);
    if (sum == 0) sheet_.clear(row, column);
    else sheet_.setNumber(row, column, sum);
  }

  sheet::Worksheet& sheet_;
};

struct ArrearsListing {
  QString title;
  ArrearsKind kind;
  bool byAddress;
};

std::optional<int> writeArrears(const ArrearsListing& listing, bool excludeEmpty, const ListingContext& context,
                                const ListingSelection& selection, const ListingFiles& files,
                                Interaction& interaction) {
  const bool credits = listing.kind == ArrearsKind::Credits;
  ArrearsRows data;
  {
    // The progress scope closes with the block, before any error message or sheet work.
    ProgressScope progress(interaction, credits ? "Calculez Lista cu plusuri..." : "Calculez Lista cu ramasite...", 0);
    data = arrearsRows(context, selection, listing.kind, excludeEmpty);
  }
  // `selected` counts every chosen taxpayer. An empty selection is reported as an error, but a
  // selection whose taxpayers are all left out still yields a sheet with no rows.
  if (data.selected == 0) {
    interaction.error(listing.title, kEmptySelection);
    return std::nullopt;
  }
  ScratchTemplate copy(files.scratchDir, QStringLiteral("ModelRam"), QStringLiteral("ListRam"));
  TemplateExport xls(interaction);
  if (copy.path().isEmpty() || !xls.OpenTemplate(copy.path())) {
    interaction.error(listing.title, "Modelul ModelRam nu a putut fi scris in directorul " + files.scratchDir +
                                         "; lista nu a fost facuta.");
    return std::nullopt;
  }
  const QString village = selection.village.isEmpty() ? kAllVillages : selection.village;
  xls.SetMarker("#PRIMARIA", "Primaria " + report::TownHall::fromRates(context.rates).name);
  xls.SetMarker("#LOCALIT", "Localitatea " + village);
  xls.SetMarker("#LISTARAMASITE",
                QStringLiteral("LISTA %1 %2").arg(credits ? "PLUSURI" : "RAMASITE").arg(context.workYear));
  // The date is 1 January of the work year, for example 01.01.2024.
  xls.SetMarker("#LADATA", "la data de " + QDate(context.workYear, 1, 1).toString("dd.MM.yyyy"));
  ArrearsSheet sheet(xls.activeSheet());
  sheet.writeRows(data);
  if (credits) sheet.headCredits();
  if (listing.byAddress) sheet.groupByAddress(static_cast<int>(data.rows.size()));
  // A failed save returns nullopt without a message from this function.
  if (!xls.saveAs(files.output)) return std::nullopt;
  return static_cast<int>(data.rows.size());
}

}  // namespace

std::optional<int> arrearsList(const ListingContext& context, const ListingSelection& selection,
                               const ListingFiles& files, Interaction& interaction) {
  // The selection's check box decides whether taxpayers without arrears are left out.
  return writeArrears({kArrearsTitle, ArrearsKind::Arrears, false}, selection.checked, context, selection, files,
                      interaction);
}

std::optional<int> creditsList(const ListingContext& context, const ListingSelection& selection,
                               const ListingFiles& files, Interaction& interaction) {
  return writeArrears({kCreditsTitle, ArrearsKind::Credits, false}, selection.checked, context, selection, files,
                      interaction);
}

std::optional<int> arrearsByAddress(const ListingContext& context, const ListingSelection& selection,
                                    const ListingFiles& files, Interaction& interaction) {
  // The by-address list always leaves out taxpayers without arrears, whatever the check box says.
  return writeArrears({kByAddressTitle, ArrearsKind::Arrears, true}, true, context, selection, files, interaction);
}

}  // namespace dajdor::reports
