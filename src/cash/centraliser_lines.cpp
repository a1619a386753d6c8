#include "cash/centraliser_lines.h"

#include "cash/cash_register.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace dajdor::cash {
namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// The texts of the lines trimmed, each distinct one held once: a year of lines
// repeats the same villages, groups, accounts, cashiers and taxpayers.
class SharedTexts {
 public:
  QString operator()(const engine::Value& v) {
    const std::string stored = v.toString();
    const auto found = texts_.find(stored);
    if (found != texts_.end()) return found->second;
    const QString text = QString::fromStdString(stored).trimmed();
    texts_.emplace(stored, text);
    return text;
  }

 private:
  std::unordered_map<std::string, QString> texts_;
};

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
  const QString cashier = cashierRestriction(report, user, period.cashier);
  QStringList quoted;
  for (const QString& type : documentTypes(report, period.withTransfers)) quoted << sql::quote(type);
  QString condition = " AND TIP IN (" + quoted.join(',') + ")";
  if (!cashier.isEmpty()) condition += " AND INCANUME=" + sql::quote(cashier);
  if (report == Centraliser::ArrearsCollected) condition += " AND (RESTANTA>0 OR MAJOREST>0)";
  const QString select =
      "SELECT IDCHIT, SERIA, NR, DATAI, SATUL, ROL, NUMEP, GRUPA, CODCLAS, TIPF, INCANUME, RESTANTA, MAJOREST, "
      "DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL, TIP FROM " +
      sql::table(dataDir, tables::Chitante) + " WHERE DATAI BETWEEN ";
  SharedTexts shared;
  QList<CentraliserLine> lines;
  for (QDate first = period.first; first <= period.last;) {
    const QDate last = std::min(QDate(first.year(), first.month(), 1).addMonths(1).addDays(-1), period.last);
    const auto rows = sql::query(db, select + sql::date(first) + " AND " + sql::date(last) + condition);
    lines.reserve(lines.size() + static_cast<qsizetype>(rows->rowCount()));
    for (std::size_t r = 0; r < rows->rowCount(); ++r) {
      auto amount = [&](std::size_t column) { return rows->value(r, column).toInt(); };
      auto text = [&](std::size_t column) { return shared(rows->value(r, column)); };
      lines.append({rows->value(r, 0).toInt(), text(1), rows->value(r, 2).toInt(), day(rows->value(r, 3)), text(4),
                    text(5), text(6), text(7), text(8), text(9), text(10), amount(11), amount(12), amount(13),
                    amount(14), amount(15), amount(16), amount(17), text(18)});
    }
    first = last.addDays(1);
  }
  return lines;
}

std::chrono::year_month_day calendarDay(const QDate& day) {
  return std::chrono::year{day.year()} / std::chrono::month{static_cast<unsigned>(day.month())} /
         std::chrono::day{static_cast<unsigned>(day.day())};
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
