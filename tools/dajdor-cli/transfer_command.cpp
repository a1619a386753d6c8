// transfer (--all | IDGOS...): the unattended "add all to payment", for the
// whole commune or the taxpayers named.
#include "cli.h"

#include "admin/settings_store.h"
#include "register/transfer_to_debts.h"
#include "store/lists.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"

namespace dajdor::cli {
namespace {

// Loads the rates once, for kWorkYear, from the settings file and database, and uses them for
// every taxpayer. With --all, taxpayers are collected village by village. Otherwise they are
// looked up by id, and each unknown id counts as one refusal with its own message. The command
// returns Done even when some taxpayers were refused.
int transfer(Run& run, bool all, const QList<std::int64_t>& ids) {
  engine::Database& db = run.db();
  SettingsFile settings(sql::tablePath(run.dir, SettingsFile::kFileName));
  const admin::Rates rates = admin::LoadSettings({db, settings, run.user.name, kWorkYear});
  reg::TransferSummary summary;
  QList<reg::Taxpayer> taxpayers;
  if (all) {
    taxpayers = reg::taxpayersToTransfer(db, run.dir, FillVillageList(db, run.dir));
  } else {
    QList<std::int64_t> unknown;
    taxpayers = reg::taxpayersById(db, run.dir, ids, &unknown);
    for (const std::int64_t id : unknown) {
      ++summary.refused;
      summary.refusals.append(QStringLiteral("Nu exista contribuabilul cu IDGOS %1.").arg(id));
    }
  }
  reg::TransferStore store(db, run.dir, settings, rates, kWorkYear, 1024);
  const reg::TransferSummary done = reg::transferTaxpayers(store, taxpayers, rates, kWorkYear);
  // The lookup refusals are kept in front of the transfer's own, so stderr lists unknown ids
  // first.
  summary.added += done.added;
  summary.refused += done.refused;
  summary.refusals += done.refusals;
  for (const QString& refusal : summary.refusals) run.streams.err << refusal << "\n";
  run.streams.out << reg::transferSummaryText(summary) << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  QList<std::int64_t> ids;
  for (const QString& text : a.positional) {
    // A result of 0 marks text that is not a positive id; "12 abc" is refused at "abc".
    const std::int64_t id = positiveId(text);
    if (id == 0) return Prepared::refuse("Argument neinteles: " + text);
    ids.append(id);
  }
  const bool all = a.has("--all");
  // Exactly one of the two forms is allowed. --all together with ids compares true with true, and
  // no ids without --all compares false with false; both are refused.
  if (all == !ids.isEmpty()) return Prepared::refuse("Dati fie --all, fie IDGOS-urile contribuabililor.");
  return {{}, [all, ids](Run& run) { return transfer(run, all, ids); }};
}

}  // namespace

Command transferCommand() {
  return {"transfer",
          "(--all | IDGOS...)",
          {{"--all", "", "toti contribuabilii, sat cu sat", Option::InArguments}},
          "Adauga la plata (transfer la datorii) toti contribuabilii (--all) sau pe cei cu IDGOS dati,\n"
          "fara intrebari; tipareste rezumatul, iar pe stderr cate un rand pentru fiecare ROL respins.\n"
          "Utilizatorul trebuie sa fie administrator sau operator de roluri (nivel 0 sau 1).",
          UserLevel::Operator,
          "adauge la plata",
          prepare};
}

}  // namespace dajdor::cli
