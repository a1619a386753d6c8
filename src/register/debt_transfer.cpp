/*
 * Plans one taxpayer's transfer into debts without touching a table. The assessment pages become
 * debt lines, and DebtLineSet merges them and the other arrears into the stored Datorii rows.
 * close() then marks each row as unchanged, updated, inserted or deleted. The balance rows are
 * copied, receive the main tax arrears from carryTaxArrears, and are recomputed by updateBalances
 * from the planned debts and the payments. updateBalances must run after carryTaxArrears because
 * it starts from the initial amounts that carryTaxArrears writes.
 */
#include "register/debt_transfer.h"

#include "register/building_tax.h"
#include "register/land_tax.h"
#include "register/other_taxes.h"
#include "register/vehicle_tax.h"
#include "store/day_number.h"
#include "store/text_rules.h"

namespace dajdor::reg {
namespace {

// Returns the index of the group's first row not planned for deletion, or -1. Both balance passes
// treat that row as the group's main row.
template <typename Row>
int firstOfGroup(const QList<PlannedRow<Row>>& rows, const QString& group) {
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].change != RowChange::Deleted && rows[i].row.group == group) return i;
  return -1;
}

// CarryTaxArrears: the arrears page becomes the initial arrears, plus and
// penalties of the group's balance, unless the group's balance is of kind "A".
void carryTaxArrears(QList<PlannedRow<BalanceRow>>& balances, const TaxpayerFile& file, const TaxContext& context) {
  // For each main tax group on page 11: a group with no balance row gets a new row of the arrears
  // kind, whose current and initial amounts both start at the page's values.
  for (const TaxArrears& a : mainTaxArrears(file.pages[11], context)) {
    const int first = firstOfGroup(balances, a.group);
    if (first < 0) {
      BalanceRow row;
      row.village = file.taxpayer.village;
      row.role = file.taxpayer.role;
      row.group = a.group;
      row.kind = kArrearsKind;
      row.owed = row.initialOwed = a.arrears;
      row.plus = row.initialPlus = a.plus;
      row.penalties = row.initialPenalties = a.penalties;
      balances.append({row, RowChange::Inserted});
      continue;
    }
    // Any row of the group with kind "A" blocks the carry, not only the first row. The page's
    // arrears are then ignored for that group.
    bool assessedKind = false;
    for (const auto& b : balances) assessedKind |= b.row.group == a.group && b.row.kind == kAssessedKind;
    if (assessedKind) continue;
    // Only the initial amounts are written here; updateBalances derives owed, plus and penalties
    // from them afterwards.
    BalanceRow& row = balances[first].row;
    row.initialOwed = a.arrears;
    row.initialPlus = a.plus;
    row.initialPenalties = a.penalties;
  }
}

// any records whether the group has at least one live debt row, which decides where paid penalties
// go.
struct DebtSums {
  bool any = false;
  std::int64_t amount = 0, reduction = 0, exempted = 0;
};

// The four main balance rows from the year's debts and the payments received.
void updateBalances(QList<PlannedRow<BalanceRow>>& balances, const QList<PlannedRow<DebtRow>>& debts,
                    const QHash<QString, PaymentSums>& payments) {
  for (const QString& group : mainTaxGroups()) {
    const int first = firstOfGroup(balances, group);
    // A group without a balance row is skipped. carryTaxArrears runs first, so every group with
    // arrears on page 11 has a row by now.
    if (first < 0) continue;
    DebtSums sums;
    // Rows marked Deleted are left out. Rows of every kind in the group count, including rows this
    // transfer never opened.
    for (const auto& d : debts) {
      if (d.change == RowChange::Deleted || d.row.group != group) continue;
      sums.any = true;
      sums.amount += d.row.amount;
      sums.reduction += d.row.reduction;
      sums.exempted += d.row.exempted;
    }
    // A group with no receipts reads as all-zero sums from QHash::value.
    const PaymentSums paid = payments.value(group);
    BalanceRow& row = balances[first].row;
    row.amount = sums.amount;
    // Example: a SUMA of 1000 with 400 paid on the current year gives a REST of 600. An
    // initialOwed of 500 with 200 paid on arrears gives an owed of 300.
    row.rest = sums.amount - paid.current;
    row.reduction = sums.reduction;
    row.exemption = sums.exempted;
    row.owed = row.initialOwed - paid.arrears;
    // Penalties paid go into plus only when the group has no debt row this year.
    row.plus = row.initialPlus + paid.deposit + (sums.any ? 0 : paid.penalties);
    row.penalties = row.initialPenalties - paid.arrearsPenalties;
  }
}

}  // namespace

int TransferPlan::writes() const {
  int n = 0;
  for (const auto& d : debts) n += d.change != RowChange::Unchanged;
  for (const auto& b : balances) n += b.change != RowChange::Unchanged;
  return n;
}

// Vehicle tax reads page 5 together with pages 8 to 10. Page 11 holds arrears, which planTransfer
// reads instead.
DebtLines assessTaxpayer(const TaxpayerFile& file, const TaxContext& context) {
  const auto& p = file.pages;
  DebtLines lines = AssessExtravilan(p[1], context);
  lines.append(AssessBuildings(p[2], context));
  lines.append(AssessAnnexes(p[3], context));
  lines.append(AssessIntravilan(p[4], context));
  lines.append(AssessVehicles(p[5], p[8], p[9], p[10], context));
  lines.append(AssessUnregisteredVehicles(p[6], context));
  lines.append(AssessOtherTaxes(p[7], context));
  return lines;
}

// Each read row becomes an entry that is stored but not yet opened, with a copy kept as the
// original for the final comparison. Only rows of kind "A" are indexed, and emplace keeps the
// first entry when a (group, name) pair repeats. firstDay_ is the first of January of the work
// year, as a day number.
DebtLineSet::DebtLineSet(const QList<DebtRow>& rows, const Taxpayer& taxpayer, int workYear)
    : taxpayer_(taxpayer), firstDay_(dayNumber(QDate(workYear, 1, 1))) {
  entries_.reserve(rows.size() + 160);
  assessed_.reserve(static_cast<std::size_t>(rows.size()) + 160);
  for (const DebtRow& row : rows) {
    if (row.kind == kAssessedKind) assessed_.emplace(LineKey{row.group, row.name}, static_cast<int>(entries_.size()));
    entries_.append({row, true, false, row});
  }
}

// A missing line is appended as a new entry with the taxpayer's role and kind "A". Every opening
// marks the entry opened and rewrites its village and DINDATA, so a stored row that differed in
// either becomes Updated. The returned reference points into entries_, and callers use it at once,
// before opening another line.
DebtRow& DebtLineSet::OpenDebtLine(const QString& group, const QString& name) {
  const LineKey key{group, name};
  auto it = assessed_.find(key);
  if (it == assessed_.end()) {
    DebtRow row;
    row.role = taxpayer_.role;
    row.kind = kAssessedKind;
    row.group = group;
    row.name = name;
    it = assessed_.emplace(key, static_cast<int>(entries_.size())).first;
    entries_.append({row, false, false, row});
  }
  Entry& entry = entries_[it->second];
  entry.opened = true;
  entry.row.village = taxpayer_.village;
  entry.row.firstDay = firstDay_;
  return entry.row;
}

bool DebtLineSet::has(const QString& group, const QString& name) const {
  return assessed_.find(LineKey{group, name}) != assessed_.end();
}

void DebtLineSet::setAssessedAmount(DebtRow& row, std::int64_t tax) {
  // Example: a SUMA of 120 with a SUMA2 of 100 leaves a change of 20. A new tax of 150 then gives
  // a SUMA of 170 and a SUMA2 of 150.
  const std::int64_t changed = row.amount - row.assessed;
  row.amount = tax + changed;
  row.assessed = tax;
}

void DebtLineSet::assess(DebtRow& row, const DebtLine& line) {
  row.unit = line.unit;
  row.quantity = line.quantity;
  // Fractional values are rounded to whole lei, as the table keeps them.
  row.reductionPercent = line.reductionPercent.rounded();
  row.reduction = line.reduction.rounded();
  row.exempted = line.exemption.rounded();
  setAssessedAmount(row, line.tax.rounded());
}

void DebtLineSet::carryArrears(DebtRow& row, std::int64_t amount) {
  // Follows the same rule as setAssessedAmount. Example: a REST of 300 from a RESTINI of 500, with
  // a new amount of 600, gives a REST of 400 and a RESTINI of 600.
  row.arrears += amount - row.initialArrears;
  row.initialArrears = amount;
  // A line taxed this year keeps the unit and quantity of its tax.
  if (row.assessed != 0) return;
  // The quantity is 1 while arrears remain and 0 otherwise.
  row.unit = QStringLiteral(" - ");
  row.quantity = Currency::whole(amount > 0 ? 1 : 0);
}

QList<PlannedRow<DebtRow>> DebtLineSet::close() const {
  QList<PlannedRow<DebtRow>> rows;
  for (const Entry& e : entries_) {
    // Rows never opened, including rows of other kinds, pass through untouched. An opened line
    // that carries nothing is deleted if it was stored, and simply left out if it is new.
    if (!e.opened) {
      rows.append({e.row, RowChange::Unchanged});
    } else if (e.row.carriesNothing()) {
      if (e.stored) rows.append({e.row, RowChange::Deleted});
    } else if (!e.stored) {
      rows.append({e.row, RowChange::Inserted});
    } else {
      // The original goes along, so an update writes only the fields that differ.
      rows.append({e.row, e.row == e.original ? RowChange::Unchanged : RowChange::Updated, e.original});
    }
  }
  return rows;
}

TransferPlan planTransfer(const TaxpayerFile& file, const TaxContext& context) {
  DebtLineSet set(file.debts, file.taxpayer, context.workYear);
  for (const DebtLine& line : assessTaxpayer(file, context)) {
    // A line that carries nothing and does not exist yet would be created and
    // dropped again: most of a taxpayer's hundred and more possible lines.
    const bool empty = line.tax.rounded() == 0 && line.reduction.rounded() == 0;
    // An existing line is still assessed, even to zero, so close() can delete it.
    if (empty && !set.has(line.group, line.name)) continue;
    DebtLineSet::assess(set.OpenDebtLine(line.group, line.name), line);
  }
  // Each other tax's arrears line uses its label as both group and name.
  for (const OtherArrears& a : otherTaxArrears(file.pages[11]))
    DebtLineSet::carryArrears(set.OpenDebtLine(a.label, a.label), a.amount);

  TransferPlan plan;
  plan.debts = set.close();
  // The read rows come first, in order, and carry themselves as the original. carryTaxArrears only
  // appends after them, so index i below still matches file.balances[i].
  for (const BalanceRow& row : file.balances) plan.balances.append({row, RowChange::Unchanged, row});
  carryTaxArrears(plan.balances, file, context);
  updateBalances(plan.balances, plan.debts, file.payments);
  // Only the rows that were read can become Updated. Appended rows stay Inserted.
  for (int i = 0; i < file.balances.size(); ++i)
    if (!(plan.balances[i].row == file.balances[i])) plan.balances[i].change = RowChange::Updated;
  return plan;
}

}  // namespace dajdor::reg
