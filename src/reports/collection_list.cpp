/*
 * Builds the detailed collection list from each selected taxpayer's balance. For every group due
 * of that balance, credits are dropped unless asked for, and the amounts are added to the
 * taxpayer's row and to the running total of the group's column. GroupTable gives each group its
 * column index: the main tax groups are fixed at the front, and any other group is appended the
 * first time a taxpayer has it. Rows and column totals are fed from the same DueAmounts, so the
 * list total agrees with the sum of the row totals.
 */
#include "reports/collection_list.h"

#include "store/interaction.h"
#include "store/text_rules.h"

namespace dajdor::reports {
namespace {

// The groups in the order of their columns: the main taxes from the start.
class GroupTable {
 public:
  GroupTable() {
    for (const QString& group : mainTaxGroups()) groups_.append({group, true, {}});
  }
  // Linear search by name. An unknown group is appended with withPenalties false, so only the main
  // groups take a penalties column. An index once given never moves.
  int indexOf(const QString& group) {
    for (qsizetype i = 0; i < groups_.size(); ++i)
      if (groups_[i].name == group) return static_cast<int>(i);
    groups_.append({group, false, {}});
    return static_cast<int>(groups_.size() - 1);
  }
  QList<CollectionGroup>& groups() { return groups_; }

 private:
  QList<CollectionGroup> groups_;
};

}  // namespace

DueAmounts& DueAmounts::operator+=(const DueAmounts& other) {
  arrears += other.arrears;
  current += other.current;
  penalties += other.penalties;
  return *this;
}

std::int64_t CollectionList::total() const {
  std::int64_t sum = 0;
  for (const CollectionGroup& g : groups) sum += g.total.sum();
  return sum;
}

CollectionList collectionList(const ListingContext& context, const ListingSelection& selection) {
  const QList<CollectionTaxpayer> taxpayers = collectionTaxpayers(context.db, context.dataDir, selection);
  CollectionList list;
  list.selected = taxpayers.size();
  GroupTable table;
  forEachBalance(context.db, context.dataDir, taxpayers, selection.date, context.workYear,
                 [&](const CollectionTaxpayer& t, const collect::Balance& balance) {
                   CollectionRow row{t.role, t.name, t.code, {}, 0};
                   bool owes = false;
                   for (const GroupDue& due : groupDues(balance)) {
                     // The filter looks at the total with the group's debits, not at the row's own
                     // amounts. For example, a total of -50 becomes 0 and is skipped unless
                     // withCredits; with withCredits its amounts are counted.
                     const std::int64_t total = due.total < 0 && !selection.withCredits ? 0 : due.total;
                     if (total == 0) continue;
                     owes = true;
                     const int index = table.indexOf(due.group);
                     // A row is padded only up to the group just met, so it stays shorter than the
                     // table when later groups are not his.
                     if (row.groups.size() <= index) row.groups.resize(index + 1);
                     const DueAmounts amounts{due.arrears, due.current, due.penalties};
                     row.groups[index] += amounts;
                     table.groups()[index].total += amounts;
                     row.total += amounts.sum();
                   }
                   // selected has already counted every taxpayer, but only those who owe, or all
                   // of them with withNoDebts, get a row.
                   if (owes || selection.withNoDebts) list.rows.append(row);
                 });
  list.groups = table.groups();
  return list;
}

}  // namespace dajdor::reports
