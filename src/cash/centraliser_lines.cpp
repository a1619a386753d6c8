/*
 * Reads the document lines of a centraliser period from the Chitante table into CentraliserLine
 * values, and holds the small helpers the reports share. readCentraliserLines builds one SELECT
 * from the report's document types and cashier restriction. When reading summed, it adds a GROUP
 * BY on the report's key fields. It runs the query once per calendar month and joins the results.
 * linesOf maps each result set onto the line fields by column name. Every text passes through a
 * SharedTexts cache that lasts the whole read, so equal texts across months share one string.
 */
#include "cash/centraliser_lines.h"

#include "cash/cash_register.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace dajdor::cash {
namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// The texts of the lines trimmed, each distinct one held once: a year of lines
// repeats the same villages, groups, accounts, cashiers and taxpayers.
class SharedTexts {
 public:
  // The cache is keyed by the stored text before trimming, so " abc" and "abc" are two entries
  // with equal results. A hit returns the QString already built, which shares its buffer through
  // Qt's implicit sharing.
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

const QStringList kTextFields = {"IDCHIT", "SERIA", "NR", "DATAI", "SATUL", "ROL", "NUMEP", "GRUPA", "CODCLAS", "TIPF",
                                 "INCANUME", "TIP"};
const QStringList kAmountFields = {"RESTANTA", "MAJOREST", "DEPOZIT", "CURENT", "MAJOR", "REDUCERE", "TOTAL"};

// The fields a report's rows tell its lines apart by.
QStringList keyFields(Centraliser report) {
  // Compensations leaves the switch and takes the default list after it. When reading summed, a
  // field missing from a report's list is not selected and stays empty in its lines.
  switch (report) {
    case Centraliser::ByAccountName:
      return {"IDCHIT", "ROL", "NUMEP", "TIP", "SERIA", "NR", "DATAI", "GRUPA", "TIPF"};
    case Centraliser::ByAccountNumber:
      return {"IDCHIT", "SERIA", "NR", "DATAI", "ROL", "NUMEP", "CODCLAS"};
    case Centraliser::ByCashier:
      return {"SERIA", "NR", "DATAI", "INCANUME"};
    case Centraliser::AccountsCashiers:
      return {"GRUPA", "CODCLAS", "TIPF", "INCANUME"};
    case Centraliser::AccountsTotals:
      return {"CODCLAS"};
    case Centraliser::ArrearsCollected:
      return {"TIP", "SERIA", "NR", "DATAI", "SATUL", "ROL", "GRUPA", "TIPF"};
    case Centraliser::Compensations:
      break;
  }
  return {"IDCHIT", "SERIA", "NR", "DATAI", "ROL", "NUMEP", "GRUPA", "CODCLAS", "TIPF"};
}

// The rows as lines, by column name; a field not selected stays empty.
QList<CentraliserLine> linesOf(const engine::ResultSet& rows, SharedTexts& shared) {
  // Indices 0 to 11 follow kTextFields and 12 to 18 follow kAmountFields, 19 in all. A negative
  // index leaves that field empty in every line.
  std::array<int, 19> at{};  // kTextFields then kAmountFields
  int i = 0;
  for (const QStringList* names : {&kTextFields, &kAmountFields})
    for (const QString& name : *names) at[static_cast<std::size_t>(i++)] = rows.columnIndex(name.toStdString());
  QList<CentraliserLine> lines;
  lines.reserve(static_cast<qsizetype>(rows.rowCount()));
  for (std::size_t r = 0; r < rows.rowCount(); ++r) {
    const auto value = [&](std::size_t field) {
      return at[field] < 0 ? engine::Value() : rows.value(r, static_cast<std::size_t>(at[field]));
    };
    const auto number = [&](std::size_t field) { return value(field).isNull() ? 0 : value(field).toInt(); };
    const auto text = [&](std::size_t field) { return at[field] < 0 ? QString() : shared(value(field)); };
    // The braces follow CentraliserLine's member order, not the field lists. TIP (index 11) comes
    // last, after amounts 12 to 18, and DATAI (index 3) becomes a date.
    lines.append({number(0), text(1), number(2), day(value(3)), text(4), text(5), text(6), text(7), text(8), text(9),
                  text(10), number(12), number(13), number(14), number(15), number(16), number(17), number(18),
                  text(11)});
  }
  return lines;
}

bool restrictedToCashier(Centraliser report) {
  return report == Centraliser::ByAccountName || report == Centraliser::ByAccountNumber ||
         report == Centraliser::ByCashier || report == Centraliser::Compensations;
}

}  // namespace

bool takesTransfers(Centraliser report) {
  return report == Centraliser::ByAccountName || report == Centraliser::ByAccountNumber ||
         report == Centraliser::AccountsTotals;
}

// Compensations reads only "N" and arrears read all four types, whatever the transfers choice. "V"
// joins "C" and "O" only for a report that takesTransfers, and only when the period asks for
// transfers.
QStringList documentTypes(Centraliser report, bool withTransfers) {
  if (report == Centraliser::Compensations) return {"N"};
  if (report == Centraliser::ArrearsCollected) return {"C", "O", "N", "V"};
  if (takesTransfers(report) && withTransfers) return {"C", "O", "V"};
  return {"C", "O"};
}

QString cashierRestriction(Centraliser report, const CurrentUser& user, const QString& chosen) {
  if (!restrictedToCashier(report)) return {};
  // A user at Cashier level or above is held to his own trimmed name, whatever was chosen. Below
  // that level, the chosen name goes through chosenCashier.
  return user.level >= UserLevel::Cashier ? user.name.trimmed() : chosenCashier(chosen);
}

QList<CentraliserLine> readCentraliserLines(engine::Database& db, const QString& dataDir, Centraliser report,
                                            const CentraliserPeriod& period, const CurrentUser& user, Reading reading) {
  const QString cashier = cashierRestriction(report, user, period.cashier);
  QStringList quoted;
  for (const QString& type : documentTypes(report, period.withTransfers)) quoted << sql::quote(type);
  QString condition = " AND TIP IN (" + quoted.join(',') + ")";
  if (!cashier.isEmpty()) condition += " AND INCANUME=" + sql::quote(cashier);
  if (report == Centraliser::ArrearsCollected) condition += " AND (RESTANTA>0 OR MAJOREST>0)";
  // The reports of one row per document have about as many lines as rows: they
  // read only their fields, without the cost of grouping.
  const bool perDocument = report == Centraliser::ByAccountName || report == Centraliser::ByAccountNumber ||
                           report == Centraliser::Compensations;
  // Only reports that gather several documents per row are grouped. The per-document ones read
  // their key fields ungrouped.
  const bool summed = reading == Reading::Summed && !perDocument;
  // Reading every line keeps all text fields. Summed reading keeps only the report's keys, and the
  // amounts become sums over them.
  const QStringList keys = reading == Reading::Summed ? keyFields(report) : kTextFields;
  QStringList columns = keys;
  for (const QString& amount : kAmountFields) columns << (summed ? "SUM(" + amount + ") AS " + amount : amount);
  const QString select =
      "SELECT " + columns.join(", ") + " FROM " + sql::table(dataDir, tables::Chitante) + " WHERE DATAI BETWEEN ";
  const QString grouping = summed ? " GROUP BY " + keys.join(", ") : QString();
  // A month at a time, so only one month's result set is held beside the lines;
  // the months are joined into one list reserved once.
  SharedTexts shared;
  QList<QList<CentraliserLine>> months;
  qsizetype count = 0;
  for (QDate first = period.first; first <= period.last;) {
    // The month's end or the period's last day, whichever comes first. For example, the 15th of a
    // month to the 10th two months later runs three queries. A first day after the last runs none
    // and returns an empty list.
    const QDate last = std::min(QDate(first.year(), first.month(), 1).addMonths(1).addDays(-1), period.last);
    const auto rows = sql::query(db, select + sql::date(first) + " AND " + sql::date(last) + condition + grouping);
    months.append(linesOf(*rows, shared));
    count += months.last().size();
    first = last.addDays(1);
  }
  QList<CentraliserLine> lines;
  lines.reserve(count);
  for (QList<CentraliserLine>& month : months) {
    for (CentraliserLine& line : month) lines.append(std::move(line));
    month = {};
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
  // With series "-" and number 12, the text starts "- 12 /" and gets "O.P. " in front. With an
  // empty series, the trim drops the leading space, so the text starts with the number.
  return reference.startsWith('-') ? "O.P. " + reference : reference;
}

}  // namespace dajdor::cash
