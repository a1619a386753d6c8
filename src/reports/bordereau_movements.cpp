/*
 * Reads the movements of the debit bordereaux from two tables, with one query each. Each row
 * becomes a BordereauMovement whose debited and deducted amounts are never negative. Datorii rows
 * of kind "M" come first, then Debit rows, each in the order the engine returns them. The date
 * range and the optional bordereau number are rendered once by conditions and reused in both
 * queries. movementGroups then gives callers the sorted, distinct group names of what was read.
 */
#include "reports/bordereau_movements.h"

#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QStringList>

#include <algorithm>

namespace dajdor::reports {
namespace {

// A blank NR yields no number, which callers keep apart from a bordereau numbered 0.
std::optional<std::int64_t> rowNumberOrBlank(const engine::RowSource& rows, std::size_t row) {
  const engine::Value nr = rows.value(row, static_cast<std::size_t>(rows.columnIndex("NR")));
  if (nr.isNull()) return std::nullopt;
  return nr.toInt();
}

// Both dates are inclusive. The text starts with a space so it can follow " AND" or " WHERE". A
// given number matches only that NR; an empty one matches only blank NR.
QString conditions(const QDate& from, const QDate& to, const std::optional<BordereauNumber>& only) {
  QString where = " DINDATA>=" + sql::date(from) + " AND DINDATA<=" + sql::date(to);
  if (only) where += only->value ? " AND NR=" + sql::number(*only->value) : QStringLiteral(" AND NR IS NULL");
  return where;
}

}  // namespace

BordereauNumber bordereauNumber(const QString& text) {
  const QString trimmed = text.trimmed();
  // Text that is blank after trimming selects the rows without a number. Other text goes through
  // toLongLong, so " 12 " gives 12 and text that is not a number gives 0.
  if (trimmed.isEmpty()) return {};
  return {trimmed.toLongLong()};
}

std::vector<BordereauMovement> readBordereauMovements(engine::Database& db, const QString& dataDir, const QDate& from,
                                                      const QDate& to, const std::optional<BordereauNumber>& only) {
  const QString where = conditions(from, to, only);
  std::vector<BordereauMovement> movements;
  const auto manual = sql::query(db, "SELECT IDGOS, NR, DINDATA, GRUPA, RESTINI, SUMA2, REDUC FROM " +
                                         sql::table(dataDir, tables::Datorii) + " WHERE TIP=" + sql::quote("M") +
                                         " AND" + where);
  for (std::size_t r = 0; r < manual->rowCount(); ++r) {
    const std::int64_t arrears = rowWhole(*manual, r, "RESTINI"), set = rowWhole(*manual, r, "SUMA2");
    BordereauMovement m{rowWhole(*manual, r, "IDGOS"), rowNumberOrBlank(*manual, r), rowDate(*manual, r, "DINDATA"),
                        rowText(*manual, r, "GRUPA").trimmed()};
    // The debit counts only when one of the two is positive: RESTINI 100 with SUMA2 0 gives 100,
    // while both 0 leave it at 0.
    if (arrears > 0 || set > 0) m.debited = arrears + set;
    // A negative REDUC is read as no deduction.
    m.deducted = std::max<std::int64_t>(rowWhole(*manual, r, "REDUC"), 0);
    // Rows left with neither side are dropped, as the header promises.
    if (m.debited != 0 || m.deducted != 0) movements.push_back(m);
  }
  const auto documents = sql::query(db, "SELECT IDGOS, NR, DINDATA, GRUPA, SUMAINI FROM " +
                                            sql::table(dataDir, tables::Debit) + " WHERE" + where);
  for (std::size_t r = 0; r < documents->rowCount(); ++r) {
    const std::int64_t amount = rowWhole(*documents, r, "SUMAINI");
    if (amount == 0) continue;
    BordereauMovement m{rowWhole(*documents, r, "IDGOS"), rowNumberOrBlank(*documents, r),
                        rowDate(*documents, r, "DINDATA"), rowText(*documents, r, "GRUPA").trimmed()};
    m.document = true;
    // A Debit row fills one side only: SUMAINI 50 is a debit of 50, and -40 is a deduction of 40.
    if (amount > 0) m.debited = amount;
    else m.deducted = -amount;
    movements.push_back(m);
  }
  return movements;
}

QStringList movementGroups(const std::vector<BordereauMovement>& movements) {
  QStringList groups;
  for (const BordereauMovement& m : movements) groups.append(m.group);
  // Sorting first lets removeDuplicates keep each name once in ascending order; an empty group
  // counts as a name too.
  groups.sort();
  groups.removeDuplicates();
  return groups;
}

}  // namespace dajdor::reports
