/*
 * Builds the rows of two vehicle templates, reading the listed taxpayers once per call. vehicles
 * joins each vehicle detail row to its owner, keeps those whose owner passes the selection, and
 * orders them by the owner's type and role, then by detail id. heavyVehicles sums the matching
 * vehicle-tax debts per role, name and type. In both, rows whose IDGOS has no listed taxpayer are
 * dropped.
 */
#include "reports/vehicle_listings.h"

#include "reports/listed_taxpayers.h"
#include "report/receipt.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace dajdor::reports {

ListingTable vehicles(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  const auto rows = sql::query(context.db, "SELECT IDGOS, IDDETA, NRDOS, MARCA, CAPACIT FROM " +
                                               sql::table(context.dataDir, tables::AutoDet));
  struct Vehicle {
    const ListedTaxpayer* owner;
    std::int64_t id;
    QString registration, make;
    std::int64_t capacity;
  };
  std::vector<Vehicle> found;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const auto owner = taxpayers.constFind(rowWhole(*rows, r, "IDGOS"));
    if (owner == taxpayers.cend() || !owner->passes(selection)) continue;
    // `owner` points into `taxpayers`, which lives until the function returns, so the pointers
    // stay valid through the sort and the table build.
    found.push_back({&*owner, rowWhole(*rows, r, "IDDETA"), rowText(*rows, r, "NRDOS").trimmed(),
                     rowText(*rows, r, "MARCA").trimmed(), rowWhole(*rows, r, "CAPACIT")});
  }
  std::sort(found.begin(), found.end(), [](const Vehicle& a, const Vehicle& b) {
    // Type and role compare as text, so role "10" sorts before role "9".
    return std::tie(a.owner->type, a.owner->role, a.id) < std::tie(b.owner->type, b.owner->role, b.id);
  });

  ListingTable table;
  table.fields = {"NRDOS", "ROL", "TIP", "NUMEP", "CNP", "SATUL", "ADRESA", "MARCA", "CAPACIT"};
  for (const Vehicle& v : found) {
    const ListedTaxpayer& o = *v.owner;
    table.rows.push_back({textField(v.registration), textField(o.role), textField(o.type), textField(o.name),
                          textField(o.code), textField(o.village), textField(o.address), textField(v.make),
                          numberField(static_cast<double>(v.capacity))});
  }
  return table;
}

ListingTable heavyVehicles(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  const auto rows = sql::query(context.db, "SELECT IDGOS, CANT, SUMA2 FROM " + sql::table(context.dataDir, tables::Datorii) +
                                               " WHERE GRUPA=" + sql::quote(kVehicleTaxGroup) +
                                               " AND DENUM LIKE " + sql::quote("Vehicule %") + " AND (SUMA2>0)");
  // Role, name, type: the taxpayers the tax agency's table sums over.
  using Key = std::tuple<QString, QString, QString>;
  std::map<Key, std::pair<double, std::int64_t>> sums;
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const auto owner = taxpayers.constFind(rowWhole(*rows, r, "IDGOS"));
    if (owner == taxpayers.cend() || !owner->passes(selection)) continue;
    // sums[...] creates a zero pair on first sight, so debts of the same taxpayer add up. For
    // example, CANT 1 and 2 with SUMA2 100 and 150 give 3 vehicles and a tax of 250.
    auto& [count, tax] = sums[{owner->role, owner->name, owner->type}];
    count += rowNumber(*rows, r, "CANT");
    tax += rowWhole(*rows, r, "SUMA2");
  }

  ListingTable table;
  table.fields = {"ROL", "NUMEP", "TIP", "NRX", "IMP"};
  // std::map iterates in key order, so rows come by role as text, then by name, then by type.
  for (const auto& [key, sum] : sums) {
    const auto& [role, name, type] = key;
    table.rows.push_back({textField(role), textField(name), textField(type), numberField(sum.first),
                          numberField(static_cast<double>(sum.second))});
  }
  // The "#UAT" mark is filled with the town hall's name taken from the rates.
  table.mark("#UAT", "U.A.T. " + report::TownHall::fromRates(context.rates).name);
  return table;
}

}  // namespace dajdor::reports
