/*
 * Cancels a receipt and deletes receipts already cancelled. cancelDocument first checks that the
 * receipt exists and is not cancelled, and that a restricted user owns it, then asks for
 * confirmation. Inside one transaction it reads the receipt again. For a receipt with a snapshot,
 * it refuses unless the receipt is the taxpayer's last active one and its snapshot exists and is
 * not shared. It then logs the action, copies the lines to ChitAnul, zeroes them under the
 * cancelled payer name and writes the snapshot rows back. deleteCancelledDocument lets only the
 * administrator remove a cancelled receipt.
 */
#include "collect/cancellation.h"

#include "collect/receipt_record.h"
#include "register/debt_transfer.h"
#include "store/sql_helpers.h"
#include "users/action_log.h"
#include "store/table_names.h"

namespace dajdor::collect {
namespace {

struct Restore {
  QString snapshot, table, id;
  QStringList fields;
};

// Each snapshot table and the stored table its rows are written back to.
const QList<Restore>& restores() {
  // The fields are selected in this order after IDGOS and the id, so column f+2 of each snapshot
  // row holds fields[f].
  static const QList<Restore> list{
      {tables::UndelDat, tables::Datorii, "IDDAT", {"SUMA", "REST", "REDUC", "SUMA2", "RESTINI"}},
      {tables::UndelSold,
       tables::SoldCalc,
       "IDRES",
       {"SUMA", "REST", "REDUC", "SCUTIRE", "DATOR", "DEPOZ", "MAJOR", "DATORI", "DEPOZI", "MAJORI"}},
      {tables::UndelDebit, tables::Debit, "IDDEB", {"SUMAINI", "SUMAC"}},
  };
  return list;
}

void restoreSnapshot(PaymentContext& c, std::int64_t IDANUL, ProgressScope& progress) {
  const QString idanul = sql::number(IDANUL);
  for (const Restore& r : restores()) {
    const QString snapshot = sql::table(c.dataDir, r.snapshot);
    const auto rows = sql::query(c.data, "SELECT IDGOS, " + r.id + ", " + r.fields.join(", ") + " FROM " + snapshot +
                                             "\nWHERE IDANUL=" + idanul);
    // Each snapshot row is written back to the stored row with the same IDGOS and id, and a NULL
    // stays NULL. The snapshot is then deleted so it cannot be applied twice, with three progress
    // steps per table for nine of the scope's ten.
    for (std::size_t row = 0; row < rows->rowCount(); ++row) {
      QStringList set;
      for (int f = 0; f < r.fields.size(); ++f) {
        const engine::Value v = rows->value(row, static_cast<std::size_t>(f + 2));
        set.append(r.fields[f] + '=' + (v.isNull() ? QStringLiteral("NULL") : sql::number(v.toInt())));
      }
      sql::execute(c.data, "UPDATE " + sql::table(c.dataDir, r.table) + "\nSET " + set.join(", ") +
                               "\nWHERE IDGOS=" + sql::number(rows->value(row, 0).toInt()) + " AND " + r.id + "=" +
                               sql::number(rows->value(row, 1).toInt()));
    }
    sql::execute(c.data, "DELETE FROM " + snapshot + "\nWHERE IDANUL=" + idanul);
    progress.step(3);
  }
}

// Why the snapshot of IDANUL cannot put back this document's operation: it is
// gone, or another document carries the same IDANUL (restoring it would undo,
// or already undid, that one's rows). "" when it can.
QString snapshotProblem(PaymentContext& c, const ReceiptRecord& doc) {
  const QString idanul = sql::number(doc.IDANUL);
  const std::int64_t others =
      sql::scalar(c.data, "SELECT COUNT(*) FROM " + sql::table(c.dataDir, tables::Chitante) + "\nWHERE IDANUL=" +
                              idanul + " AND IDCHIT<>" + sql::number(doc.IDCHIT));
  if (others > 0) {
    return QStringLiteral("Chitanta nu poate fi anulata: situatia de dinaintea ei (IDANUL %1) este comuna cu "
                          "alt document.\rNimic nu a fost modificat. Contactati administratorul.")
        .arg(idanul);
  }
  // The count covers all three snapshot tables; one row in any of them is enough to allow the
  // restore.
  std::int64_t rows = 0;
  for (const Restore& r : restores())
    rows += sql::scalar(c.data, "SELECT COUNT(*) FROM " + sql::table(c.dataDir, r.snapshot) + "\nWHERE IDANUL=" + idanul);
  if (rows == 0) {
    return QStringLiteral("Chitanta nu poate fi anulata: situatia de dinaintea ei (IDANUL %1) lipseste.\r"
                          "Nimic nu a fost modificat. Contactati administratorul.")
        .arg(idanul);
  }
  return QString();
}

// An active document of the same taxpayer stored after this one.
bool laterActiveDocument(PaymentContext& c, const ReceiptRecord& doc) {
  // Cancelled receipts do not count, so once the last receipt is cancelled the one before it can
  // be cancelled too.
  return sql::scalar(c.data, "SELECT COUNT(*) FROM " + sql::table(c.dataDir, tables::Chitante) + "\nWHERE IDGOS=" +
                                 sql::number(doc.IDGOS) + " AND IDCHIT>" + sql::number(doc.IDCHIT) +
                                 " AND PLATNUME<>" + sql::quote(kCancelledPayer)) > 0;
}

}  // namespace

bool cancelDocument(PaymentContext& context, std::int64_t IDCHIT, Interaction& ui) {
  QList<ReceiptRecord> lines = readDocument(context.data, context.dataDir, IDCHIT);
  // The first line stands for the whole document: its PLATNUME decides whether the document is
  // cancelled.
  if (lines.isEmpty() || lines.first().PLATNUME == kCancelledPayer) {
    ui.error(QStringLiteral("Anulare chitanta"), QStringLiteral("Chitanta nu exista sau este deja anulata!"));
    return false;
  }
  // A restricted user may cancel only receipts whose INCANUME is their own name; other users may
  // cancel any receipt.
  if (context.user.isRestrictedUser() && lines.first().INCANUME != context.user.name) {
    ui.error(QStringLiteral("Anulare Chitanta"), QStringLiteral("Nu puteti anula chitanta altuia!"));
    return false;
  }
  if (!ui.confirm(QStringLiteral("Anulare chitanta"), QStringLiteral("Anulati chitanta selectata ?"))) return false;

  ActionLog log(context.data, context.dataDir);
  // The log table is made ready before the transaction opens.
  log.createTable();
  {
    engine::Transaction transaction(context.data);
    // Read again under the lock: another workstation may have cancelled it meanwhile.
    lines = readDocument(context.data, context.dataDir, IDCHIT);
    if (lines.isEmpty() || lines.first().PLATNUME == kCancelledPayer) {
      ui.error(QStringLiteral("Anulare chitanta"), QStringLiteral("Chitanta nu exista sau este deja anulata!"));
      return false;
    }
    const ReceiptRecord doc = lines.first();
    // IDANUL -1 marks a document without a snapshot. Its lines are still copied and zeroed, but no
    // stored balance is restored, the last-document check is skipped and the log gets
    // noTaxpayerRole instead of ROL.
    const bool withSnapshot = doc.IDANUL != -1;
    if (withSnapshot && laterActiveDocument(context, doc)) {
      ui.error(QStringLiteral("Anulare"), QStringLiteral("Nu puteti anula decat ultima chitanta!"));
      return false;
    }
    if (const QString problem = withSnapshot ? snapshotProblem(context, doc) : QString(); !problem.isEmpty()) {
      ui.error(QStringLiteral("Anulare chitanta"), problem);
      return false;
    }
    log.log(context.now, context.user.name, withSnapshot ? doc.ROL : ActionLog::noTaxpayerRole(),
            ActionLog::cancellationText(doc.SERIA, QString::number(doc.NR), doc.DATAI, doc.PLATNUME));
    {
      ProgressScope copying(ui, QStringLiteral("Anulez chitanta..."), static_cast<int>(lines.size()));
      for (const ReceiptRecord& line : lines) {
        // The lines are copied before the UPDATE below zeroes them, so ChitAnul keeps the amounts
        // as they were.
        sql::execute(context.data, insertStatement(context.dataDir, tables::ChitAnul, line));
        copying.step();
      }
    }
    ProgressScope restoring(ui, QStringLiteral("Refac situatia..."), 10);
    // One statement renames and zeroes every line that shares IDCHIT.
    sql::execute(context.data, "UPDATE " + sql::table(context.dataDir, tables::Chitante) +
                                   "\nSET PLATNUME=" + sql::quote(kCancelledPayer) +
                                   ", RESTANTA=0, MAJOREST=0, DEPOZIT=0, CURENT=0, MAJOR=0, REDUCERE=0, TOTAL=0"
                                   "\nWHERE IDCHIT=" + sql::number(IDCHIT));
    restoring.step();
    if (withSnapshot) restoreSnapshot(context, doc.IDANUL, restoring);
    transaction.commit();
  }
  ui.info(QStringLiteral("Anulare operatiune"), QStringLiteral("Operatiunea a fost anulata!"));
  return true;
}

bool deleteCancelledDocument(PaymentContext& context, std::int64_t IDCHIT, Interaction& ui) {
  const QString title = QStringLiteral("Stergere Chitanta anulata");
  if (!context.user.isAdministrator()) {
    ui.error(title, QStringLiteral("Numai administratorul poate sterge chitantele anulate!"));
    return false;
  }
  const QList<ReceiptRecord> lines = readDocument(context.data, context.dataDir, IDCHIT);
  if (lines.isEmpty() || lines.first().PLATNUME != kCancelledPayer) {
    ui.error(title, QStringLiteral("Se pot sterge numai chitantele anulate!"));
    return false;
  }
  if (!ui.confirm(title, QStringLiteral("Stergeti chitanta anulata?"), MessageKind::Warning)) return false;
  // The PLATNUME condition deletes only rows that still carry the cancelled payer name when the
  // statement runs.
  sql::execute(context.data, "DELETE FROM " + sql::table(context.dataDir, tables::Chitante) +
                                 "\nWHERE IDCHIT=" + sql::number(IDCHIT) + " AND PLATNUME=" +
                                 sql::quote(kCancelledPayer));
  return true;
}

}  // namespace dajdor::collect
