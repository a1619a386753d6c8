/*
 * Lists the taxpayers who have any exemption mark and pass the dialog's selection, with an "X"
 * under each exemption. They are gathered with their register key, then sorted by role text and
 * key. Land counts as exempt when its exemption value is above zero.
 */
#include "reports/exemptions_listing.h"

#include "reports/listed_taxpayers.h"

#include <algorithm>

namespace dajdor::reports {
namespace {

// A tax the taxpayer is not exempt from gets an empty cell rather than a blank space.
sheet::FieldValue mark(bool exempt) { return textField(exempt ? QStringLiteral("X") : QString()); }

}  // namespace

ListingTable exemptions(const ListingContext& context, const ListingSelection& selection) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  std::vector<std::pair<std::int64_t, const ListedTaxpayer*>> exempt;
  for (auto t = taxpayers.cbegin(); t != taxpayers.cend(); ++t) {
    const ListedTaxpayer& p = t.value();
    const bool any = p.exemptBuildings || p.exemptCourtyards || p.exemptBuiltUpLand || p.exemptVehicles || p.exemptLand > 0;
    if (any && p.passes(selection)) exempt.emplace_back(t.key(), &p);
  }
  // The text order of the role; the register's order among equal roles.
  std::sort(exempt.begin(), exempt.end(), [](const auto& a, const auto& b) {
    // The role is compared as text, so "10" sorts before "9". Equal roles fall back to the
    // register key (IDGOS).
    return std::make_pair(a.second->role, a.first) < std::make_pair(b.second->role, b.first);
  });

  ListingTable table;
  table.fields = {"SATUL", "ROL", "NUMEP", "A1", "A2", "A3", "A4", "A5"};
  for (const auto& [idgos, p] : exempt) {
    table.rows.push_back({textField(p->village), textField(p->role), textField(p->name), mark(p->exemptBuildings),
                          mark(p->exemptCourtyards), mark(p->exemptBuiltUpLand), mark(p->exemptVehicles),
                          mark(p->exemptLand > 0)});
  }
  return table;
}

}  // namespace dajdor::reports
