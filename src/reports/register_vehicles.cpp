#include "reports/assessment_registers.h"

#include "reports/listed_taxpayers.h"
#include "reports/vehicle_listings.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::reports {

// Lists one row per vehicle assessment line, not per taxpayer. A line is a Datorii row with TIP
// 'A' whose group is the vehicle tax or whose item is "Alte autovehicule". Only rows of taxpayers
// who pass the selection are kept. Lines are sorted by their owner's register order, then by
// IDDAT.
ListingTable vehiclesRegister(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  QString statement = "SELECT IDDAT, IDGOS, DENUM, CANT, UM, SUMA FROM " + sql::table(context.dataDir, tables::Datorii) +
                      " WHERE TIP=" + sql::quote("A") + " AND (GRUPA=" + sql::quote(kVehicleTaxGroup) +
                      " OR DENUM=" + sql::quote("Alte autovehicule") + ")";
  // Without a checked selection, only rows with positive quantity are read.
  if (!selection.checked) statement += " AND (CANT>0)";
  const auto rows = sql::query(context.db, statement);
  struct Line {
    std::int64_t idgos, id;
    // The pointer points into taxpayers, which outlives lines inside this function.
    const ListedTaxpayer* owner;
    QString item, unit;
    double quantity;
    std::int64_t amount;
  };
  std::vector<Line> lines;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const std::int64_t idgos = rowWhole(*rows, r, "IDGOS");
    const auto owner = taxpayers.constFind(idgos);
    if (owner == taxpayers.cend() || !owner->passes(selection)) continue;
    lines.push_back({idgos, rowWhole(*rows, r, "IDDAT"), &*owner, rowText(*rows, r, "DENUM").trimmed(),
                     rowText(*rows, r, "UM").trimmed(), rowNumber(*rows, r, "CANT"), rowWhole(*rows, r, "SUMA")});
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    // Lines of different taxpayers follow register order, while lines of one taxpayer follow their
    // IDDAT.
    if (a.idgos != b.idgos) return registerBefore(*a.owner, a.idgos, *b.owner, b.idgos);
    return a.id < b.id;
  });

  ListingTable table;
  table.fields = {"ROL", "NUMEP", "CNP", "DENUM", "UM", "CANT", "SUMA"};
  for (const Line& l : lines) {
    table.rows.push_back({textField(l.owner->role), textField(l.owner->name), textField(l.owner->code),
                          textField(l.item), textField(l.unit), numberField(l.quantity),
                          numberField(static_cast<double>(l.amount))});
  }
  table.mark("#LOC", registerLocality(context, selection));
  return table;
}

}  // namespace dajdor::reports
