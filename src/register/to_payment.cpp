/*
 * Runs the debt transfer for the one taxpayer shown, or for every taxpayer of a list of villages.
 * It wraps TransferToDebts and transferTaxpayers with the window's checks, confirmation, progress
 * and messages. AddAllPlata can also run unattended; its failures and refusals then go to the
 * action log through leaveTrace instead of to the Interaction.
 */
#include "register/to_payment.h"

#include "store/sql_helpers.h"
#include "users/action_log.h"

namespace dajdor::reg {
namespace {

const QString kAllTitle = QStringLiteral("Adaugare localitate la plata");

// An unattended run's refusals and errors, where an administrator finds them.
// A log that cannot be written has nobody left to tell.
void leaveTrace(const PaymentRun& run, const QStringList& texts) noexcept {
  // Any exception from opening or writing the log is swallowed, which keeps the noexcept promise.
  try {
    ActionLog log(run.db, run.dataDir);
    for (const QString& text : texts) log.log(run.now, run.user, QString(), text);
  } catch (const std::exception&) {
  }
}

// The failure told to the user, or written to the log when nobody is there.
void fail(const PaymentRun& run, bool unattended, const std::exception& e) {
  if (unattended) leaveTrace(run, {QStringLiteral("Adaugare la plata: ") + sql::message(e)});
  else run.ui.error(QStringLiteral("Eroare"), sql::message(e));
}

}  // namespace

bool AddLaPlata(const PaymentRun& run, const std::optional<Taxpayer>& shown, const QString& villageText) {
  // Three checks run in order, each reported on its input: a taxpayer shown, a role, a village
  // text. The village text is only checked for not being blank.
  if (!shown) {
    run.ui.problem(QStringLiteral("Nu ati ales nici o persoana!"), TaxpayerField::Name);
    return false;
  }
  if (shown->role.trimmed().isEmpty()) {
    run.ui.problem(QStringLiteral("%1 nu are Numar de ROL! Apasa Modifica si pune-i!").arg(shown->name),
                   TaxpayerField::Role);
    return false;
  }
  if (villageText.trimmed().isEmpty()) {
    run.ui.problem(QStringLiteral("Nu ati ales Localitatea!"), TaxpayerField::Village);
    return false;
  }
  TransferOutcome outcome;
  // The progress is set to eight steps but moves once, all eight together, after the transfer
  // returns.
  run.ui.progressStart(QStringLiteral("Transfer la datorii..."), 8);
  try {
    TransferStore store(run.db, run.dataDir, run.settings, run.rates, run.workYear);
    outcome = TransferToDebts(store, *shown, {*shown, run.rates, run.workYear});
  } catch (const std::exception& e) {
    // The progress is closed before the error message, so no progress display stays open behind
    // it.
    run.ui.progressEnd();
    run.ui.error(QStringLiteral("Eroare"), sql::message(e));
    return false;
  }
  run.ui.progressStep(8);
  run.ui.progressEnd();
  // A transfer refused without an exception shows its refusal text as a warning and counts as not
  // transferred.
  if (!outcome.transferred) {
    run.ui.message(kTransferTitle, outcome.refusal, Button::Ok, MessageKind::Warning);
    return false;
  }
  run.ui.message(kTransferTitle, QStringLiteral("%1 a fost adaugat la plata.").arg(shown->role), Button::Ok,
                 MessageKind::Information);
  return true;
}

std::optional<TransferSummary> AddAllPlata(const PaymentRun& run, const QStringList& villages, bool unattended) {
  QList<Taxpayer> taxpayers;
  try {
    taxpayers = taxpayersToTransfer(run.db, run.dataDir, villages);
  } catch (const std::exception& e) {
    fail(run, unattended, e);
    return std::nullopt;
  }
  // Unattended runs skip both the empty-list message and the confirmation, so an empty list still
  // goes on to transferTaxpayers.
  if (!unattended) {
    if (taxpayers.isEmpty()) {
      run.ui.message(kAllTitle, QStringLiteral("Nu aveti ce adauga la plata!"), Button::Ok, MessageKind::Error);
      return std::nullopt;
    }
    if (!run.ui.confirm(kAllTitle, QStringLiteral("Doriti sa adaugati toate pozitiile la plata?"))) return std::nullopt;
  }
  TransferSummary summary;
  try {
    // The last argument makes the store take new identifiers from the counters in blocks of 1024.
    TransferStore store(run.db, run.dataDir, run.settings, run.rates, run.workYear, 1024);
    // Small batches in the window, so that the progress moves and refusals come soon.
    summary = transferTaxpayers(store, taxpayers, run.rates, run.workYear,
                                {unattended ? 500 : 100, unattended ? nullptr : &run.ui});
  } catch (const std::exception& e) {
    fail(run, unattended, e);
    return std::nullopt;
  }
  // An unattended run logs only the refusals; the summary is still returned to the caller.
  if (unattended) leaveTrace(run, summary.refusals);
  else
    run.ui.message(QStringLiteral("Adaugare localitati la plata"), transferSummaryText(summary), Button::Ok,
                   MessageKind::Information);
  return summary;
}

}  // namespace dajdor::reg
