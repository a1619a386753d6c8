/*
 * Builds, for each taxpayer in `IDGOS`, what they carried into the work year. The result map is
 * seeded with an empty entry per id before any query runs. One pass reads every SoldCalc row as a
 * main tax. A second pass reads the Datorii rows dated up to 1 January, skipping the main tax
 * groups, as other fees. Both passes only ever switch the hasArrears and hasCredit flags on, so
 * one qualifying row is enough to set them.
 */
#include "reports/opening_balances.h"

#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <QDate>

namespace dajdor::reports {

QHash<std::int64_t, OpeningBalances> readOpeningBalances(engine::Database& db, const QString& dataDir, int workYear,
                                                         const QSet<std::int64_t>& IDGOS) {
  QHash<std::int64_t, OpeningBalances> found;
  found.reserve(IDGOS.size());
  // Seeding every id first keeps taxpayers with no rows in the result, and lets the find() below
  // drop rows of taxpayers outside the selection.
  for (const std::int64_t id : IDGOS) found.insert(id, {});

  const auto taxes = sql::query(db, "SELECT IDGOS, GRUPA, DATORI, DEPOZI, MAJORI, TIP FROM " +
                                        sql::table(dataDir, tables::SoldCalc));
  for (std::size_t r = 0; r < taxes->rowCount(); ++r) {
    const auto owner = found.find(rowWhole(*taxes, r, "IDGOS"));
    if (owner == found.end()) continue;
    OpeningTax tax{rowText(*taxes, r, "GRUPA").trimmed(), rowWhole(*taxes, r, "DATORI"), rowWhole(*taxes, r, "DEPOZI"),
                   rowWhole(*taxes, r, "MAJORI"), rowText(*taxes, r, "TIP").trimmed()};
    // For example, arrears 100, credit 30 and penalties 5 give an amount to pay of 75.
    tax.DEPLATA = tax.DATOR - tax.DEPOZ + tax.MAJORI;
    owner->hasArrears = owner->hasArrears || tax.MAJORI > 0 || tax.DATOR > 0;
    owner->hasCredit = owner->hasCredit || tax.DEPOZ > 0;
    owner->taxes.append(tax);
  }

  QString statement = "SELECT IDGOS, GRUPA, DENUM, TIP, RESTINI FROM " + sql::table(dataDir, tables::Datorii) +
                      " WHERE DINDATA<=" + sql::date(QDate(workYear, 1, 1));
  // Each main tax group is excluded by its own quoted inequality, so main taxes come only from
  // SoldCalc and are never counted twice.
  for (const QString& group : mainTaxGroups()) statement += " AND GRUPA<>" + sql::quote(group);
  const auto fees = sql::query(db, statement);
  for (std::size_t r = 0; r < fees->rowCount(); ++r) {
    const auto owner = found.find(rowWhole(*fees, r, "IDGOS"));
    if (owner == found.end()) continue;
    const OpeningFee fee{rowText(*fees, r, "GRUPA").trimmed(), rowText(*fees, r, "DENUM").trimmed(),
                         rowText(*fees, r, "TIP").trimmed(), rowWhole(*fees, r, "RESTINI")};
    owner->hasArrears = owner->hasArrears || fee.DEPLATA > 0;
    // A negative remaining amount counts as credit, and a positive one counts as arrears.
    owner->hasCredit = owner->hasCredit || fee.DEPLATA < 0;
    owner->fees.append(fee);
  }
  return found;
}

}  // namespace dajdor::reports
