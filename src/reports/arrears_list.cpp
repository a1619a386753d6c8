/*
 * Builds the arrears or credits rows for the selected taxpayers in register order. It reads their
 * opening balances and, when asked, drops taxpayers with nothing of the kind. Each tax and fee is
 * merged into per-group amounts, with group names matched case-insensitively. At the end it
 * gathers the groups met, walking from the last row to the first.
 */
#include "reports/arrears_list.h"

#include "reports/listed_taxpayers.h"
#include "reports/opening_balances.h"

#include <QSet>

#include <algorithm>

namespace dajdor::reports {
namespace {

// The part of an amount the list shows: arrears when positive, credits when negative.
std::int64_t shown(std::int64_t value, ArrearsKind kind) {
  // For a value of 150, arrears show 150 and credits show 0; for -40, arrears show 0 and credits
  // show 40.
  if (kind == ArrearsKind::Arrears) return value > 0 ? value : 0;
  return value < 0 ? -value : 0;
}

void put(ArrearsRow& row, const QString& group, std::int64_t value, std::int64_t penalties) {
  // A group whose amount and penalties are both zero is never added, so groupsMet holds only
  // groups that carry an amount.
  if (value == 0 && penalties == 0) return;
  for (auto& [name, amounts] : row.groups) {
    // Names are compared ignoring case, and the spelling met first is the one kept in the row.
    if (name.compare(group, Qt::CaseInsensitive) != 0) continue;
    amounts.value += value;
    amounts.penalties += penalties;
    return;
  }
  row.groups.append({group, {value, penalties}});
}

bool listed(const OpeningBalances& balances, ArrearsKind kind, bool excludeEmpty) {
  if (!excludeEmpty) return true;
  return kind == ArrearsKind::Arrears ? balances.hasArrears : balances.hasCredit;
}

}  // namespace

ArrearsRows arrearsRows(const ListingContext& context, const ListingSelection& selection, ArrearsKind kind,
                        bool excludeEmpty) {
  const ListedTaxpayers taxpayers = readListedTaxpayers(context.db, context.dataDir);
  const QList<std::int64_t> chosen = selectedInRegisterOrder(taxpayers, selection);
  const QSet<std::int64_t> ids(chosen.cbegin(), chosen.cend());
  const auto balances = readOpeningBalances(context.db, context.dataDir, context.workYear, ids);

  ArrearsRows result;
  result.selected = chosen.size();
  for (const std::int64_t id : chosen) {
    const OpeningBalances& b = balances[id];
    if (!listed(b, kind, excludeEmpty)) continue;
    const ListedTaxpayer& t = taxpayers[id];
    // Only the type "JURIDICA", in any case, gives "J"; every other type, including an empty one,
    // gives "F".
    ArrearsRow row{t.role, t.name, t.type.toUpper() == QLatin1String("JURIDICA") ? "J" : "F", t.address, t.code, {}};
    for (const OpeningTax& tax : b.taxes)
      put(row, tax.GRUPA, shown(tax.DATOR - tax.DEPOZ, kind), kind == ArrearsKind::Arrears ? tax.MAJORI : 0);
    for (const OpeningFee& fee : b.fees) put(row, fee.GRUPA, shown(fee.DEPLATA, kind), 0);
    result.rows.append(row);
  }
  // Each group is recorded once, case-insensitively, in the order met from the last row backwards.
  for (auto row = result.rows.crbegin(); row != result.rows.crend(); ++row)
    for (const auto& group : row->groups)
      if (!result.groupsMet.contains(group.first, Qt::CaseInsensitive)) result.groupsMet.append(group.first);
  return result;
}

}  // namespace dajdor::reports
