/*
 * Loads the Gospodar taxpayers into an in-memory map keyed by IDGOS, sums one group's SoldCalc
 * amounts per taxpayer, and orders taxpayer ids for the registers. readListedTaxpayers builds the
 * map. selectedInRegisterOrder and inRegisterOrder then filter and sort ids against that map.
 * yearTaxes returns a separate map that callers join by the same id.
 */
#include "reports/listed_taxpayers.h"

#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::reports {
namespace {

// A flag field counts as set only when its text, trimmed and upper-cased, is "DA": " da " is set,
// while an empty field or any other text is not.
bool yes(const engine::RowSource& rows, std::size_t r, std::string_view field) {
  return rowText(rows, r, field).trimmed().toUpper() == QLatin1String("DA");
}

}  // namespace

// A strict weak order for std::sort: village text first, then roleBefore both ways so that equally
// ranked roles fall through to the id. Example: in one village, roles "5" and "12" compare as 5 <
// 12, so "5" comes first although "12" sorts first as text.
bool registerBefore(const ListedTaxpayer& a, std::int64_t idA, const ListedTaxpayer& b, std::int64_t idB) {
  if (a.village != b.village) return a.village < b.village;
  if (roleBefore(a.role, b.role)) return true;
  if (roleBefore(b.role, a.role)) return false;
  return idA < idB;
}

QList<std::int64_t> inRegisterOrder(QList<std::int64_t> ids, const ListedTaxpayers& taxpayers) {
  // Each id travels with its record, so taxpayers that tie on village and role still get a fixed
  // order by IDGOS.
  std::sort(ids.begin(), ids.end(), [&](std::int64_t a, std::int64_t b) {
    return registerBefore(taxpayers[a], a, taxpayers[b], b);
  });
  return ids;
}

QList<std::int64_t> selectedInRegisterOrder(const ListedTaxpayers& taxpayers, const ListingSelection& selection) {
  QList<std::int64_t> chosen;
  // QHash iteration order is arbitrary, so the sort below is what fixes the order.
  for (auto t = taxpayers.cbegin(); t != taxpayers.cend(); ++t)
    if (t->passes(selection)) chosen.append(t.key());
  return inRegisterOrder(chosen, taxpayers);
}

QHash<std::int64_t, std::int64_t> yearTaxes(engine::Database& db, const QString& dataDir, const QString& group) {
  const auto rows = sql::query(db, "SELECT IDGOS, SUMA FROM " + sql::table(dataDir, tables::SoldCalc) +
                                       " WHERE GRUPA=" + sql::quote(group));
  QHash<std::int64_t, std::int64_t> taxes;
  // Several SoldCalc rows of one taxpayer in the group are added up, and operator[] starts a new
  // id at 0. Example: rows (7, 100) and (7, 50) give taxes[7] = 150.
  for (std::size_t r = 0; r < rows->rowCount(); ++r) taxes[rowWhole(*rows, r, "IDGOS")] += rowWhole(*rows, r, "SUMA");
  return taxes;
}

ListedTaxpayers readListedTaxpayers(engine::Database& db, const QString& dataDir) {
  const auto rows = sql::query(db, "SELECT IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCCLAD, SCCC, SCTI, SCAUTO, SCTE, NOTAX FROM " +
                                       sql::table(dataDir, tables::Gospodar));
  ListedTaxpayers taxpayers;
  taxpayers.reserve(static_cast<qsizetype>(rows->rowCount()));
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    // insert replaces the entry, so a later row with an IDGOS already seen overwrites the earlier
    // one. Texts are trimmed, and SCTE is read as a whole number.
    taxpayers.insert(rowWhole(*rows, r, "IDGOS"),
                     {rowText(*rows, r, "SATUL").trimmed(), rowText(*rows, r, "ROL").trimmed(),
                      rowText(*rows, r, "NUMEP").trimmed(), rowText(*rows, r, "CNP").trimmed(),
                      rowText(*rows, r, "ADRESA").trimmed(), rowText(*rows, r, "TIP").trimmed(), yes(*rows, r, "SCCLAD"),
                      yes(*rows, r, "SCCC"), yes(*rows, r, "SCTI"), yes(*rows, r, "SCAUTO"), rowWhole(*rows, r, "SCTE"),
                      yes(*rows, r, "NOTAX")});
  }
  return taxpayers;
}

}  // namespace dajdor::reports
