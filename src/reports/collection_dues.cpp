#include "reports/collection_dues.h"

#include "enforce/compute_due.h"
#include "enforce/due_rows.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::reports {
namespace {

// Taxpayers whose rows are read and computed together: memory stays bounded
// whatever the commune's size.
constexpr qsizetype kPerBatch = 512;

bool anyVillageOf(const ListingSelection& selection) {
  return selection.anyVillage() || selection.village.toUpper().contains(QLatin1String("INDIFERENT"));
}

}  // namespace

QList<CollectionTaxpayer> collectionTaxpayers(engine::Database& db, const QString& dataDir,
                                              const ListingSelection& selection) {
  QString statement = "SELECT IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX FROM " + sql::table(dataDir, tables::Gospodar);
  QStringList conditions;
  if (!anyVillageOf(selection)) conditions << "SATUL=" + sql::quote(selection.village);
  if (const QString type = selection.chosenPersonType(); !type.isEmpty()) conditions << "TIP=" + sql::quote(type);
  if (!conditions.isEmpty()) statement += " WHERE " + conditions.join(" AND ");
  const auto rows = sql::query(db, statement);
  QList<CollectionTaxpayer> taxpayers;
  taxpayers.reserve(static_cast<qsizetype>(rows->rowCount()));
  for (std::size_t r = 0; r < rows->rowCount(); ++r)
    taxpayers.append({rowWhole(*rows, r, "IDGOS"), rowText(*rows, r, "SATUL").trimmed(),
                      rowText(*rows, r, "ROL").trimmed(), rowText(*rows, r, "NUMEP").trimmed(),
                      rowText(*rows, r, "CNP").trimmed(), rowText(*rows, r, "TIP").trimmed(),
                      rowText(*rows, r, "NOTAX").trimmed().toUpper() == QLatin1String("DA")});
  std::sort(taxpayers.begin(), taxpayers.end(), [](const CollectionTaxpayer& a, const CollectionTaxpayer& b) {
    if (a.village != b.village) return a.village < b.village;
    if (roleBefore(a.role, b.role)) return true;
    if (roleBefore(b.role, a.role)) return false;
    return a.IDGOS < b.IDGOS;
  });
  return taxpayers;
}

QList<GroupDue> groupDues(const collect::Balance& balance) {
  QList<GroupDue> dues;
  for (const collect::TaxLine& tax : balance.taxes) {
    std::int64_t debits = 0, debitPenalties = 0;
    for (const collect::DebitLine& debit : balance.debits) {
      if (debit.GRUPA.trimmed() != tax.GRUPA.trimmed()) continue;
      debits += debit.SUMAC;
      debitPenalties += debit.MAJOR;
    }
    GroupDue due{tax.GRUPA.trimmed(), tax.RAM1, 0, tax.MAJOR1 + debitPenalties, tax.DEPLATA, tax.DEPLATA + debits};
    // A deduction as large as the arrears clears them; the rest lowers the current year.
    std::int64_t onCurrent = debits;
    if (-debits >= due.arrears) {
      onCurrent += due.arrears;
      due.arrears = 0;
    }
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
  for (qsizetype first = 0; first < taxpayers.size(); first += kPerBatch) {
    const QList<CollectionTaxpayer> batch = taxpayers.mid(first, kPerBatch);
    QList<std::int64_t> ids;
    for (const CollectionTaxpayer& t : batch) ids.append(t.IDGOS);
    auto rows = enforce::readDueRows(db, dataDir, ids);
    for (const CollectionTaxpayer& t : batch) {
      collect::Balance& balance = rows[t.IDGOS];
      enforce::ComputeDue(balance, {t.IDGOS, t.type.toUpper() == QLatin1String("FIZICA"), t.noPenalties}, false,
                          atDate, workYear);
      take(t, balance);
    }
  }
}

}  // namespace dajdor::reports
