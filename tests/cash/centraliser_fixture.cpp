/*
 * Supplies the centraliser tests with data and checks. SetUp adds a CODCL table that gives each
 * group its account codes, and addLines writes every kLines entry to Chitante. lines() reads them
 * back through readCentraliserLines over kFirst to kLast, while stored() sums Chitante directly
 * with SQL for an independent figure. shownNumber and columnSum read numbers from a workbook
 * exported as CSV.
 */
#include "cash/centraliser_fixture.h"

#include "store/schema.h"
#include "store/sql_helpers.h"

#include <cstdlib>
#include <string>

namespace dajdor::testing {

// Fields follow Line's order. In each line, total = arrears + arrears penalty + deposit + current
// + penalty - reduction; for the first line, 100 + 20 + 0 + 200 + 5 - 10 = 315.
const QList<Line> kLines = {
    {1, "ab", 10, {2026, 5, 5}, "12", "Pop Ion", kBuildings, "070201", "F", "ANA", 100, 20, 0, 200, 5, 10, 315},
    {1, "ab", 10, {2026, 5, 5}, "12", "Pop Ion", kWaste, "360250", "F", "ANA", 0, 0, 0, 50, 0, 0, 50},
    {2, "AB", 11, {2026, 5, 6}, "13", "SC Alfa SRL", kBuildings, "070202", "J", "BOGDAN", 0, 0, 30, 1000, 0, 0, 1030},
    {3, "", 4, {2026, 5, 7}, "12", "Pop Ion", kBuildings, "070201", "F", "ANA", 0, 0, 0, 70, 0, 0, 70, "O"},
    {4, "-", 5, {2026, 5, 8}, "14", "Vasile Ana", kLand, "070203", "F", "ANA", 0, 0, 0, 400, 0, 0, 400, "V"},
    {5, "-", 6, {2026, 5, 9}, "12", "Pop Ion", kBuildings, "070201", "F", "BOGDAN", 60, 0, 0, 0, 0, 0, 60, "N", "Almas"},
    {6, "AB", 12, {2026, 5, 10}, "15", "Ene Dan", kWaste, "360250", "F", "BOGDAN", 0, 0, 0, 0, 0, 0, 0},
    {7, "AB", 13, {2026, 5, 11}, "16", "Radu Ilie", kSpecial, "999999", "F", "BOGDAN", 5, 0, 0, 25, 0, 0, 30},
    {8, "AB", 14, {2026, 6, 1}, "12", "Pop Ion", kBuildings, "070201", "F", "ANA", 0, 0, 0, 999, 0, 0, 999},
    {9, "-", 7, {2026, 5, 12}, "13", "SC Alfa SRL", kBuildings, "070202", "J", "ANA", 50, 6, 0, 100, 4, 0, 160, "N"},
    {9, "-", 7, {2026, 5, 12}, "13", "SC Alfa SRL", kWaste, "360251", "J", "ANA", 10, 0, 0, 20, 0, 0, 30, "N"},
};

CurrentUser user(const QString& name, int level) {
  CurrentUser u;
  u.name = name;
  u.level = level;
  return u;
}

void CentraliserTest::SetUp() {
  CashTest::SetUp();
  // The columns come from the schema's CODCL definition, so the inserts below must use its field
  // names.
  sql::execute(db(), "CREATE TABLE " + sql::table(dataDir(), "CODCL.dbf") + " " +
                         schema::findTable("CODCL.dbf")->createList());
  int id = 0;
  // Each group gets a CODCLF and a CODCLJ account, and IDCOD runs 1, 2, 3 in list order; kSpecial
  // gets no row.
  for (const auto& [group, natural, legal, tip] :
       std::initializer_list<std::tuple<QString, QString, QString, QString>>{
           {kWaste, "360250", "360251", "T"}, {kLand, "070203", "070204", "I"}, {kBuildings, "070201", "070202", "I"}})
    sql::execute(db(), "INSERT INTO " + sql::table(dataDir(), "CODCL.dbf") +
                           " (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (" + sql::number(++id) + ", " +
                           sql::quote(group) + ", " + sql::quote(natural) + ", " + sql::quote(legal) + ", " +
                           sql::quote(tip) + ")");
}

void CentraliserTest::addLines() {
  for (const Line& l : kLines)
    sql::execute(db(), "INSERT INTO " + sql::table(dataDir(), "Chitante.dbf") +
                           " (IDCHIT, SERIA, NR, DATAI, ROL, NUMEP, GRUPA, CODCLAS, TIPF, INCANUME, RESTANTA, MAJOREST,"
                           " DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL, TIP, SATUL) VALUES (" +
                           QStringList{sql::number(l.id), sql::quote(l.series), sql::number(l.number),
                                       sql::date(l.day), sql::quote(l.rol), sql::quote(l.holder),
                                       sql::quote(l.group), sql::quote(l.account), sql::quote(l.personType),
                                       sql::quote(l.cashier), sql::number(l.arrears), sql::number(l.arrearsPenalty),
                                       sql::number(l.deposit), sql::number(l.current), sql::number(l.penalty),
                                       sql::number(l.reduction), sql::number(l.total), sql::quote(l.tip), sql::quote(l.village)}
                               .join(", ") +
                           ")");
}

QList<cash::CentraliserLine> CentraliserTest::lines(cash::Centraliser report, const CurrentUser& who,
                                                    const QString& chosen, bool withTransfers) {
  // The period is always kFirst to kLast, and `chosen` and `withTransfers` pass through unchanged.
  return cash::readCentraliserLines(db(), dataDir(), report, {kFirst, kLast, chosen, withTransfers}, who);
}

std::int64_t CentraliserTest::stored(const QString& expression, const QString& types, const QString& more) {
  // `types` is pasted inside IN (...) and `more` right after it, so callers give quoted type codes
  // and start `more` with its own AND.
  return sql::scalar(db(), "SELECT " + expression + " FROM " + sql::table(dataDir(), "Chitante.dbf") +
                               " WHERE DATAI BETWEEN " + sql::date(kFirst) + " AND " + sql::date(kLast) +
                               " AND TIP IN (" + types + ")" + more);
}

double shownNumber(const sheet_test::CsvRows& rows, int row, int column) {
  std::string text = sheet_test::csvCell(rows, row, column);
  // Thousands separators are removed before parsing, so "1,030" becomes 1030.
  std::erase(text, ',');
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  // The whole cell must be consumed; an empty or partly numeric cell records a failure and returns
  // what strtod read.
  EXPECT_TRUE(!text.empty() && *end == '\0') << "(" << row << ", " << column << ") holds \"" << text << "\"";
  return number;
}

double columnSum(const sheet_test::CsvRows& rows, int first, int last, int column) {
  double sum = 0;
  for (int row = first; row <= last; ++row)
    if (!sheet_test::csvCell(rows, row, column).empty()) sum += shownNumber(rows, row, column);
  return sum;
}

}  // namespace dajdor::testing
