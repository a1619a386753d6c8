/*
 * Prepares the taxpayers of a collection listing and their computed balances. collectionTaxpayers
 * copies the selected taxpayers in register order. forEachBalance walks them in batches: it reads
 * each batch's due rows, runs ComputeDue on each taxpayer's balance and passes it to a callback in
 * the same order. groupDues turns one computed balance into one due per group: first the tax lines
 * with their group's debits folded in, then the other fees.
 */
#include "reports/collection_dues.h"

#include "enforce/compute_due.h"
#include "enforce/due_rows.h"
#include "reports/listed_taxpayers.h"

namespace dajdor::reports {
namespace {

// Taxpayers whose rows are read and computed together: memory stays bounded
// whatever the commune's size.
constexpr qsizetype kPerBatch = 512;

}  // namespace

QList<CollectionTaxpayer> collectionTaxpayers(engine::Database& db, const QString& dataDir,
                                              const ListingSelection& selection) {
  const ListedTaxpayers listed = readListedTaxpayers(db, dataDir);
  QList<CollectionTaxpayer> taxpayers;
  for (const std::int64_t id : selectedInRegisterOrder(listed, selection)) {
    const ListedTaxpayer& t = listed[id];
    taxpayers.append({id, t.village, t.role, t.name, t.code, t.type, t.noPenalties});
  }
  return taxpayers;
}

QList<GroupDue> groupDues(const collect::Balance& balance) {
  QList<GroupDue> dues;
  for (const collect::TaxLine& tax : balance.taxes) {
    std::int64_t debits = 0, debitPenalties = 0;
    for (const collect::DebitLine& debit : balance.debits) {
      // Groups are compared trimmed, so "A " and "A" match.
      if (debit.GRUPA.trimmed() != tax.GRUPA.trimmed()) continue;
      debits += debit.SUMAC;
      debitPenalties += debit.MAJOR;
    }
    GroupDue due{tax.GRUPA.trimmed(), tax.RAM1, 0, tax.MAJOR1 + debitPenalties, tax.DEPLATA, tax.DEPLATA + debits};
    // A deduction as large as the arrears clears them; the rest lowers the current year.
    std::int64_t onCurrent = debits;
    // Example: arrears 100 with debits -150 clear the arrears and leave -50 on the current year.
    // Debits of -60 leave the arrears at 100 and take 60 off the current year.
    if (-debits >= due.arrears) {
      onCurrent += due.arrears;
      due.arrears = 0;
    }
    // The current due is the year's charge plus what the debits leave, less SCUT1.
    due.current = tax.CUR1 + onCurrent - tax.SCUT1;
    dues.append(due);
  }
  for (const collect::OtherTaxLine& fee : balance.others)
    dues.append({fee.GRUPA.trimmed(), fee.REST1, fee.CUR1, 0, fee.DEPLATA, fee.DEPLATA});
  return dues;
}

void forEachBalance(engine::Database& db, const QString& dataDir, const QList<CollectionTaxpayer>& taxpayers,
                    const QDate& atDate, int workYear,
                    const std::function<void(const CollectionTaxpayer&, const collect::Balance&)>& take) {
  // Example: 1200 taxpayers make batches of 512, 512 and 176.
  for (qsizetype first = 0; first < taxpayers.size(); first += kPerBatch) {
    const QList<CollectionTaxpayer> batch = taxpayers.mid(first, kPerBatch);
    QList<std::int64_t> ids;
    for (const CollectionTaxpayer& t : batch) ids.append(t.IDGOS);
    auto rows = enforce::readDueRows(db, dataDir, ids);
    for (const CollectionTaxpayer& t : batch) {
      // Each balance is computed in place before it is handed over, so take receives the computed
      // result.
      collect::Balance& balance = rows[t.IDGOS];
      // A taxpayer counts as a natural person when its type is "FIZICA" in any letter case.
      enforce::ComputeDue(balance, {t.IDGOS, t.type.toUpper() == QLatin1String("FIZICA"), t.noPenalties}, false,
                          atDate, workYear);
      take(t, balance);
    }
  }
}

}  // namespace dajdor::reports
