// summons-cancel IDSOM --reason TEXT: the summons cancelled, as "Anuleaza" of
// the register cancels it.
#include "enforcement_run.h"

#include "enforce/summons.h"

namespace dajdor::cli {
namespace {

Prepared prepare(const Arguments& a) {
  // withOnlyId takes the single IDSOM and calls the lambda with it. --reason is checked only after
  // the id has been read.
  return withOnlyId(a, "IDSOM-ul somatiei", [&](std::int64_t id) {
    if (!a.has("--reason")) return Prepared::refuse("Lipseste --reason.");
    const QString reason = a.value("--reason");
    // The reason is passed unchanged; the 3-to-32-character limit from the help is not checked
    // here. summonsChanged receives the result of CancelSummons.
    return Prepared{{}, [=](Run& run) {
                      return summonsChanged(run, id, enforce::CancelSummons(run.db(), run.dir, id, reason));
                    }};
  });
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
