#include "cash/centraliser_lines.h"

#include "cash/cash_register.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::cash {
namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

QString text(const engine::Value& v) { return QString::fromStdString(v.toString()).trimmed(); }
QDate day(const engine::Value& v) { return v.isNull() ? QDate() : dateOfDay(static_cast<int>(v.toDay())); }

bool restrictedToCashier(Centraliser report) {
  return report == Centraliser::ByAccountName || report == Centraliser::ByAccountNumber ||
         report == Centraliser::ByCashier || report == Centraliser::Compensations;
}

}  // namespace

bool takesTransfers(Centraliser report) {
  return report == Centraliser::ByAccountName || report == Centraliser::ByAccountNumber ||
         report == Centraliser::AccountsTotals;
}

QStringList documentTypes(Centraliser report, bool withTransfers) {
  if (report == Centraliser::Compensations) return {"N"};
  if (report == Centraliser::ArrearsCollected) return {"C", "O", "N", "V"};
  if (takesTransfers(report) && withTransfers) return {"C", "O", "V"};
  return {"C", "O"};
}

QString cashierRestriction(Centraliser report, const CurrentUser& user, const QString& chosen) {
  if (!restrictedToCashier(report)) return {};
  return user.level >= UserLevel::Cashier ? user.name.trimmed() : chosenCashier(chosen);
}

QList<CentraliserLine> readCentraliserLines(engine::Database& db, const QString& dataDir, Centraliser report,
                                            const CentraliserPeriod& period, const CurrentUser& user) {
  const QDate& first = period.first;
  const QDate& last = period.last;
  const QString cashier = cashierRestriction(report, user, period.cashier);
  QStringList quoted;
  for (const QString& type : documentTypes(report, period.withTransfers)) quoted << sql::quote(type);
  QString statement =
      "SELECT IDCHIT, SERIA, NR, DATAI, ROL, NUMEP, GRUPA, CODCLAS, TIPF, INCANUME, RESTANTA, MAJOREST, DEPOZIT, "
      "CURENT, MAJOR, REDUCERE, TOTAL, TIP FROM " +
      sql::table(dataDir, tables::Chitante) + " WHERE DATAI BETWEEN " + sql::date(first) + " AND " + sql::date(last) +
      " AND TIP IN (" + quoted.join(',') + ")";
  if (!cashier.isEmpty()) statement += " AND INCANUME=" + sql::quote(cashier);
  const auto rows = sql::query(db, statement);
  QList<CentraliserLine> lines;
  lines.reserve(static_cast<qsizetype>(rows->rowCount()));
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    auto amount = [&](std::size_t column) { return rows->value(r, column).toInt(); };
    lines.append({rows->value(r, 0).toInt(), text(rows->value(r, 1)), rows->value(r, 2).toInt(), day(rows->value(r, 3)),
                  text(rows->value(r, 4)), text(rows->value(r, 5)), text(rows->value(r, 6)), text(rows->value(r, 7)),
                  text(rows->value(r, 8)), text(rows->value(r, 9)), amount(10), amount(11), amount(12), amount(13),
                  amount(14), amount(15), amount(16), text(rows->value(r, 17))});
  }
  return lines;
}

QString periodText(const QDate& first, const QDate& last) {
  return first.toString(kDateFormat) + " - " + last.toString(kDateFormat);
}

QString documentReference(const CentraliserLine& line) {
  const QString reference =
      (line.SERIA + " " + QString::number(line.NR) + " /" + line.DATAI.toString(kDateFormat)).trimmed();
  return reference.startsWith('-') ? "O.P. " + reference : reference;
}

}  // namespace dajdor::cash
