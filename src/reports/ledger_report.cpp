/*
 * Describes the printed ledger as a banded report and feeds it rows. ledgerReportDefinition lays
 * out a title band with the taxpayer's heading fields, a column heading repeated per page, a group
 * header on GRUPA and one detail line per ledger line. ledgerReportRows flattens a LedgerPage into
 * rows of kFields, repeating the heading in each row. layOutLedgers lays out each page on its own
 * and appends the results, so each taxpayer starts a new page.
 */
#include "reports/ledger_report.h"

#include "report/report_layout.h"

namespace dajdor::reports {
namespace {

using report::Band;
using report::style;

// The order must match the values appended per row in ledgerReportRows.
const QStringList kFields{"LOCALITATE", "ROL", "NUMEP", "ADRESA", "CNP", "AVERE",
                          "GRUPA",      "DOCJUS", "DEBIT", "CREDIT", "SOLD", "MAJOR"};

// The columns below the headings, in millimetres from the left margin.
constexpr double kTaxWidth = 40;
constexpr double kDocumentWidth = 62;
constexpr double kAmountWidth = 22;
constexpr double kAmountsLeft = kTaxWidth + kDocumentWidth;
// kWidth is 40 + 62 + 4 × 22 = 190 mm, the right edge used by the title, heading and footer bands.
constexpr double kWidth = kAmountsLeft + 4 * kAmountWidth;
constexpr double kLineHeight = 4.6;
constexpr double kPad = 1;

void titleBand(Band& band) {
  band.height = 36;
  band.field({0, 0, 140, 6}, "LOCALITATE", style(10, true));
  band.text({140, 0, kWidth - 140, 5}, "Nr.ROL", style(8), Qt::AlignRight | Qt::AlignVCenter);
  band.field({140, 5, kWidth - 140, 8}, "ROL", style(14, true), Qt::AlignRight | Qt::AlignVCenter);
  band.text({0, 13, 28, 6}, "Contribuabil :", style(10));
  band.field({28, 13, 130, 6}, "NUMEP", style(11, true));
  band.text({0, 19, 28, 6}, "Adresa", style(10));
  band.field({28, 19, kWidth - 28, 6}, "ADRESA", style(10));
  // The property summary wraps within its 5 mm row instead of running past kWidth.
  band.field({0, 25, kWidth, 5}, "AVERE", style(8)).fit = report::TextFit::Wrap;
  band.field({0, 30, kWidth, 6}, "CNP", style(10));
}

void headingBand(Band& band) {
  band.height = 10;
  const struct {
    double left, width;
    const char* text;
  } cells[] = {{0, kTaxWidth, "TIP\nIMPOZIT"},
               {kTaxWidth, kDocumentWidth, "Documentul pe baza caruia\nse face debitarea sau incasarea"},
               {kAmountsLeft, kAmountWidth, "DEBIT"},
               {kAmountsLeft + kAmountWidth, kAmountWidth, "CREDIT"},
               {kAmountsLeft + 2 * kAmountWidth, kAmountWidth, "SOLD"},
               {kAmountsLeft + 3 * kAmountWidth, kAmountWidth, "MAJORARI"}};
  for (const auto& cell : cells) {
    // Each heading cell is framed over the band's full 10 mm height.
    band.box({cell.left, 0, cell.width, band.height}, 0.3);
    band.text({cell.left + kPad, 0, cell.width - 2 * kPad, band.height}, cell.text, style(8, true),
              Qt::AlignHCenter | Qt::AlignVCenter)
        .fit = report::TextFit::WrapInBox;
  }
}

void detailBand(Band& band) {
  band.height = kLineHeight;
  // The tax column carries no detail field; a group's name appears only in its group header.
  band.field({kTaxWidth + kPad, 0, kDocumentWidth - 2 * kPad, kLineHeight}, "DOCJUS", style(8));
  double left = kAmountsLeft;
  for (const char* field : {"DEBIT", "CREDIT", "SOLD", "MAJOR"}) {
    band.field({left + kPad, 0, kAmountWidth - 2 * kPad, kLineHeight}, field, style(8),
               Qt::AlignRight | Qt::AlignVCenter);
    left += kAmountWidth;
  }
}

// An amount as the ledger prints it; a blank line prints none.
QString amountText(const LedgerLine& line, std::int64_t amount) {
  // Blank separator lines print no amounts rather than zeros.
  return line.blank() ? QString() : QString::number(amount);
}

}  // namespace

report::ReportDefinition ledgerReportDefinition() {
  report::ReportDefinition definition;
  definition.name = QStringLiteral("Registrul de ROL");
  titleBand(definition.title);
  headingBand(definition.pageHeader);
  report::GroupBands group;
  group.field = QStringLiteral("GRUPA");
  group.header.height = 6;
  group.header.field({0, 1, kAmountsLeft, 5}, "GRUPA", style(9, true));
  definition.group = group;
  detailBand(definition.detail);
  definition.pageFooter.height = 6;
  definition.pageFooter.text({0, 1, kWidth, 5}, "Pagina {page}", style(7.5), Qt::AlignRight | Qt::AlignVCenter);
  return definition;
}

report::PlainRows ledgerReportRows(const LedgerPage& page) {
  report::PlainRows rows(kFields);
  const LedgerHeading& h = page.heading;
  for (const LedgerLine& line : page.lines)
    rows.append({h.locality, h.role, h.name, h.address, h.code, h.property, line.group, line.text,
                 amountText(line, line.debit), amountText(line, line.credit), amountText(line, line.balance),
                 amountText(line, line.penalties)});
  return rows;
}

report::ReportDocument layOutLedgers(const QList<LedgerPage>& pages) {
  const report::ReportDefinition definition = ledgerReportDefinition();
  report::ReportDocument document;
  document.title = definition.name;
  document.pageSize = definition.pageSize;
  // Each ledger is laid out separately, so its title band and page numbering start again on a
  // fresh page.
  for (const LedgerPage& page : pages) document.pages += report::layOutReport(definition, ledgerReportRows(page)).pages;
  return document;
}

}  // namespace dajdor::reports
