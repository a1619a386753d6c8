/*
 * Produces one centraliser workbook. It reads the period's lines in summed form, computes the
 * report's rows with the matching function, and hands them with a heading to the report's writer.
 * The heading names the cashier from the same restriction the read applied, so the printed cashier
 * matches the lines read. Each case returns what its writer returns.
 */
#include "cash/centraliser_report.h"

#include "cash/centraliser_templates.h"

namespace dajdor::cash {

namespace {

// The lines are let go once the rows are computed, so writing has their memory.
template <typename Rows, typename Writer>
int written(QList<CentraliserLine>& lines, const Rows& rows, const Writer& write) {
  // Arguments are evaluated before the body runs, so the rows already exist here and the lines can
  // be freed. The rows hold their own values, not pointers into the lines.
  lines = {};
  return write(rows);
}

}  // namespace

int writeCentraliser(engine::Database& db, const QString& dataDir, const CurrentUser& user,
                     const CentraliserRequest& request, const std::string& path) {
  const CentraliserPeriod& period = request.period;
  QList<CentraliserLine> lines = readCentraliserLines(db, dataDir, request.report, period, user, Reading::Summed);
  const CentraliserHeading heading{request.townHall, request.accountant, period.first, period.last,
                                   cashierRestriction(request.report, user, period.cashier)};
  // Turns a writer taking path, heading and rows into one taking only rows. Path and heading are
  // captured by reference, and both outlive each call made here.
  const auto to = [&](auto write) { return [&, write](const auto& rows) { return write(path, heading, rows); }; };
  switch (request.report) {
    case Centraliser::ByAccountName:
      return written(lines, documentsByAccountName(lines, accountsByGroup(db, dataDir)), to(writeAccountNameCentraliser));
    case Centraliser::ByAccountNumber:
      return written(lines, documentsByAccount(lines, budgetAccounts(db, dataDir)), to(writeAccountCentraliser));
    case Centraliser::ByCashier:
      return written(lines, issuedDocuments(lines), to(writeIssuedDocuments));
    case Centraliser::AccountsCashiers:
      return written(lines, cashierSumsByGroup(lines), to(writeCashierSums));
    case Centraliser::AccountsTotals:
      return written(lines, totalsByAccount(lines), to(writeAccountTotals));
    case Centraliser::ArrearsCollected:
      return written(lines, arrearsCollected(lines), to(writeArrearsCollected));
    case Centraliser::Compensations:
      return written(lines, documentsByGroup(lines), to(writeCompensations));
  }
  // Reached only for a value outside the enumerators, with nothing written.
  return 0;
}

QString centraliserCaption(Centraliser report) {
  switch (report) {
    case Centraliser::ByAccountName:
      return QStringLiteral("Incasari - Denumire Cont");
    case Centraliser::ByAccountNumber:
      return QStringLiteral("Chitante - Numar Cont");
    case Centraliser::ByCashier:
      return QStringLiteral("Chitante - Incasator");
    case Centraliser::AccountsCashiers:
      return QStringLiteral("Conturi - Incasatori total");
    case Centraliser::AccountsTotals:
      return QStringLiteral("Conturi - Totaluri");
    case Centraliser::ArrearsCollected:
      return QStringLiteral("Incasari Ramasite");
    case Centraliser::Compensations:
      break;
  }
  return QStringLiteral("Centralizator compensari");
}

QString resultPrefix(Centraliser report) {
  switch (report) {
    case Centraliser::ByAccountNumber:
      return QStringLiteral("CentrZ");
    case Centraliser::ByCashier:
      return QStringLiteral("ListaC");
    case Centraliser::AccountsCashiers:
      return QStringLiteral("BordCen");
    case Centraliser::Compensations:
      return QStringLiteral("Bord");
    // ByAccountName, AccountsTotals and ArrearsCollected all get this prefix.
    default:
      return QStringLiteral("Rap");
  }
}

}  // namespace dajdor::cash
