// summons-cancel IDSOM --reason TEXT: the summons cancelled, as "Anuleaza" of
// the register cancels it.
#include "enforcement_run.h"

#include "enforce/summons.h"
#include "store/table_names.h"

namespace dajdor::cli {
namespace {

Prepared prepare(const Arguments& a) {
  QString problem;
  const std::int64_t id = onlyId(a, "IDSOM-ul somatiei", problem);
  if (id == 0) return Prepared::refuse(problem);
  if (!a.has("--reason")) return Prepared::refuse("Lipseste --reason.");
  const QString reason = a.value("--reason");
  return {{}, [=](Run& run) {
            if (const auto refused = enforce::CancelSummons(run.db(), run.dir, id, reason)) {
              StreamInteraction(run.streams.err).error(refused->title, refused->text);
              return int(Refused);
            }
            printStoredRows(run, tables::Somatii, "IDSOM", id);
            return int(Done);
          }};
}

}  // namespace

Command summonsCancelCommand() {
  return {"summons-cancel",
          "IDSOM",
          {{"--reason", "TEXT", "motivul anularii (3 pana la 32 de caractere)", Option::Required}},
          "Anuleaza somatia (o anulare noua inlocuieste motivul) si tipareste randul ei din Somatii.",
          UserLevel::Cashier,
          "anuleze somatii",
          prepare};
}

}  // namespace dajdor::cli
