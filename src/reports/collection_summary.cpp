/*
 * Sums the same per-taxpayer group dues the detailed list uses, here into one row per tax group
 * and person type. A due with no own amount (owed 0) is skipped. Arrears and penalties are always
 * added. The current amount goes either to current or, negated, to advance, depending on the sign
 * of the total with debits. The QMap keeps keys sorted, so rows come out in group, then type
 * order.
 */
#include "reports/collection_summary.h"

#include "reports/collection_dues.h"

#include <QMap>

#include <array>

namespace dajdor::reports {
namespace {

using GroupAndType = std::pair<QString, QString>;  // ordered as GROUP BY GRUPA, TIP lists them

struct SummaryAmounts {
  std::int64_t arrears = 0, current = 0, penalties = 0, advance = 0;
};

}  // namespace

ListingTable collectionSummary(const ListingContext& context, const ListingSelection& selection) {
  QMap<GroupAndType, SummaryAmounts> sums;
  forEachBalance(context.db, context.dataDir, collectionTaxpayers(context.db, context.dataDir, selection),
                 selection.date, context.workYear,
                 [&](const CollectionTaxpayer& t, const collect::Balance& balance) {
                   for (const GroupDue& due : groupDues(balance)) {
                     if (due.owed == 0) continue;
                     // For example, current -30 with total -30 adds 30 to advance. A total of
                     // exactly 0 also takes the advance branch.
                     SummaryAmounts& s = sums[{due.group, t.type}];
                     s.arrears += due.arrears;
                     s.penalties += due.penalties;
                     // What is paid ahead shows as an advance, not as a negative current amount.
                     if (due.total > 0) s.current += due.current;
                     else s.advance -= due.current;
                   }
                 });
  ListingTable table;
  table.fields = {"GRUPA", "TIP", "RAM", "CUR", "MAJ", "AVANS"};
  for (auto s = sums.cbegin(); s != sums.cend(); ++s)
    table.rows.push_back({textField(s.key().first), textField(s.key().second),
                          numberField(static_cast<double>(s->arrears)), numberField(static_cast<double>(s->current)),
                          numberField(static_cast<double>(s->penalties)),
                          numberField(static_cast<double>(s->advance))});
  // Unlike the rate table, there is no fallback when the dialog's date is invalid.
  table.mark("#LADATA", "la data de " + selection.date.toString("dd.MM.yyyy"));
  return table;
}

}  // namespace dajdor::reports
