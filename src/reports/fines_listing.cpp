/*
 * Lists the debts of one tax group from the debts table whose set amount is positive. Optionally
 * it keeps only those still owed, and only for listed taxpayers who pass the selection. Each row
 * joins the debt's own role, document, number and day with the taxpayer's name, code, village and
 * address. Rows are sorted by village, then by role through roleBefore; the sort is stable, so
 * equal keys keep the query's order. listedTaxGroups gives the groups the dialog can choose from.
 */
#include "reports/fines_listing.h"

#include "reports/listed_taxpayers.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::reports {
namespace {

struct FineRow {
  const ListedTaxpayer* taxpayer;
  QString role;
  QDate day;
  QString document;
  std::int64_t number, set, due;
};

}  // namespace

// Case does not matter: "plata 48h" and "48 H" match, while "48ore" does not.
bool paidWithin48Hours(const QString& document) {
  const QString upper = document.toUpper();
  return upper.contains(QLatin1String("48H")) || upper.contains(QLatin1String("48 H"));
}

QStringList listedTaxGroups(engine::Database& db, const QString& dataDir) {
  // Distinct groups of type "T", trimmed after the query has ordered them.
  const auto rows = sql::query(db, "SELECT DISTINCT GRUPA FROM " + sql::table(dataDir, tables::CODCL) +
                                       " WHERE TIP=" + sql::quote("T") + " ORDER BY GRUPA");
  QStringList groups;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) groups << rowText(*rows, r, "GRUPA").trimmed();
  return groups;
}

ListingTable finesAndTaxes(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  QString statement = "SELECT IDGOS, ROL, DINDATA, DOCJUS, NR, SUMA, REST, SUMA2, RESTINI FROM " +
                      sql::table(context.dataDir, tables::Datorii) + " WHERE GRUPA=" + sql::quote(selection.group) +
                      " AND (SUMA2>0 OR RESTINI>0)";
  // Keeps only debts with a remaining amount.
  if (selection.onlyWithBalance) statement += " AND (SUMA>0 OR REST>0)";
  const auto debts = sql::query(context.db, statement);
  std::vector<FineRow> found;
  for (std::size_t r = 0; r < debts->rowCount(); ++r) {
    const auto taxpayer = taxpayers.constFind(rowWhole(*debts, r, "IDGOS"));
    // Debts of a taxpayer who is not listed, or who fails the selection, are skipped.
    if (taxpayer == taxpayers.cend() || !taxpayer->passes(selection)) continue;
    // set is SUMA2 + RESTINI and due is SUMA + REST. For example, SUMA2 200 with RESTINI 50 gives
    // a set amount of 250.
    found.push_back({&*taxpayer, rowText(*debts, r, "ROL").trimmed(), rowDate(*debts, r, "DINDATA"),
                     rowText(*debts, r, "DOCJUS").trimmed(), rowWhole(*debts, r, "NR"),
                     rowWhole(*debts, r, "SUMA2") + rowWhole(*debts, r, "RESTINI"),
                     rowWhole(*debts, r, "SUMA") + rowWhole(*debts, r, "REST")});
  }
  std::stable_sort(found.begin(), found.end(), [](const FineRow& a, const FineRow& b) {
    if (a.taxpayer->village != b.taxpayer->village) return a.taxpayer->village < b.taxpayer->village;
    return roleBefore(a.role, b.role);
  });

  ListingTable table;
  table.fields = {"NUMEP", "CNP", "SATUL", "ADRESA", "ROL", "DOCJUS", "NR", "DINDATA", "VAL1", "SOLD1", "A48"};
  for (const FineRow& f : found) {
    const ListedTaxpayer& t = *f.taxpayer;
    table.rows.push_back({textField(t.name), textField(t.code), textField(t.village), textField(t.address),
                          textField(f.role), textField(f.document), numberField(static_cast<double>(f.number)),
                          dateField(f.day), numberField(static_cast<double>(f.set)),
                          numberField(static_cast<double>(f.due)),
                          textField(paidWithin48Hours(f.document) ? QStringLiteral("X") : QString())});
  }
  QString title = "Lista " + selection.group.trimmed();
  // When a person type is chosen, the title gets it in lower case.
  if (const QString type = selection.chosenPersonType(); !type.isEmpty()) title += ", persoana " + type.toLower();
  table.mark("#LISTA", title);
  table.mark("#DATA", "la data de " + context.today.toString("dd.MM.yyyy"));
  return table;
}

}  // namespace dajdor::reports
