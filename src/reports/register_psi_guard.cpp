/*
 * Lists each taxpayer's fire-protection (PSI) and guard (PAZA) charges, split into current amounts
 * and arrears. It reads the Datorii rows dated up to 1 January of the work year. Rows dated
 * exactly that day add SUMA2 to the current amount and RESTINI to the arrears. Earlier rows put
 * both into arrears. Rows follow register order, and the title names the chosen person type when
 * there is one.
 */
#include "reports/assessment_registers.h"

#include "reports/listed_taxpayers.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QHash>

namespace dajdor::reports {
namespace {

struct Charges {
  std::int64_t guardCurrent = 0, guardArrears = 0, fireCurrent = 0, fireArrears = 0;
};

}  // namespace

ListingTable psiGuardRegister(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  const QDate firstDay(context.workYear, 1, 1);
  // PSI is matched as stored, and PAZA is matched without regard to case.
  QString statement = "SELECT IDGOS, GRUPA, DINDATA, SUMA2, RESTINI FROM " + sql::table(context.dataDir, tables::Datorii) +
                      " WHERE (GRUPA=" + sql::quote("PSI") + " OR UPPER(GRUPA)=" + sql::quote("PAZA") +
                      ") AND DINDATA<=" + sql::date(firstDay);
  // Without a checked selection, rows with both amounts at zero are dropped. With one, those rows
  // still give their taxpayer a line of zeros.
  if (!selection.checked) statement += " AND (SUMA2<>0 OR RESTINI<>0)";
  const auto rows = sql::query(context.db, statement);
  QHash<std::int64_t, Charges> charges;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const std::int64_t idgos = rowWhole(*rows, r, "IDGOS");
    const auto owner = taxpayers.constFind(idgos);
    if (owner == taxpayers.cend() || !owner->passes(selection)) continue;
    // Any row whose trimmed group is not exactly "PSI" is counted as guard.
    const bool fire = rowText(*rows, r, "GRUPA").trimmed() == QLatin1String("PSI");
    const std::int64_t set = rowWhole(*rows, r, "SUMA2"), arrears = rowWhole(*rows, r, "RESTINI");
    Charges& c = charges[idgos];
    std::int64_t& current = fire ? c.fireCurrent : c.guardCurrent;
    std::int64_t& rest = fire ? c.fireArrears : c.guardArrears;
    // The year's charge is dated 1 January; one of an earlier year is all arrears.
    if (rowDate(*rows, r, "DINDATA") == firstDay) {
      current += set;
      rest += arrears;
    } else {
      // For example, a row from an earlier year with SUMA2 50 and RESTINI 20 adds 70 to the
      // arrears.
      rest += set + arrears;
    }
  }

  ListingTable table;
  table.fields = {"SATUL", "ROL", "PAZACURENT", "PAZAREST", "PSICURENT", "PSIREST"};
  for (const std::int64_t idgos : inRegisterOrder(charges.keys(), taxpayers)) {
    const ListedTaxpayer& t = taxpayers[idgos];
    const Charges& c = charges[idgos];
    table.rows.push_back({textField(t.village), textField(t.role), numberField(static_cast<double>(c.guardCurrent)),
                          numberField(static_cast<double>(c.guardArrears)),
                          numberField(static_cast<double>(c.fireCurrent)),
                          numberField(static_cast<double>(c.fireArrears))});
  }
  QString title = QStringLiteral("MATRICOLA PSI / Paza");
  if (const QString type = selection.chosenPersonType(); !type.isEmpty()) title += ", persoana " + type;
  table.mark("#TITLU", title);
  return table;
}

}  // namespace dajdor::reports
