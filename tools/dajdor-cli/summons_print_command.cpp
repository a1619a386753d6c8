// summons-print IDSOM --out FILE.rtf: a stored summons written again, as
// "Listeaza" of the register writes it.
#include "enforcement_run.h"

#include "enforce/summons_document.h"

namespace dajdor::cli {
namespace {

// Only the id and --out are checked here; the stored summons is read when the action runs.
Prepared prepare(const Arguments& a) {
  return withOnlyId(a, "IDSOM-ul somatiei", [&](std::int64_t id) {
    if (!a.has("--out")) return Prepared::refuse("Lipseste --out.");
    const QString out = a.value("--out");
    return Prepared{{}, [=](Run& run) {
                      // The EnforcementRun wraps the run for this action only, and supplies the
                      // output document, the context and the interaction that PrintSummons uses.
                      EnforcementRun e(run);
                      // A false result from PrintSummons becomes Refused, a true one Done.
                      return enforce::PrintSummons(e.documentTo(out), e.context(), id, e.interaction()) ? Done
                                                                                                           : Refused;
                    }};
  });
}

}  // namespace

Command summonsPrintCommand() {
  return {"summons-print",
          "IDSOM",
          {{"--out", "FISIER.rtf", "documentul scris din modelul Titlu.rtf", Option::Required}},
          "Scrie din nou Somatia - Titlu executoriu memorata, din modelul Titlu.rtf. Nu modifica nimic.",
          UserLevel::Cashier,
          "listeze somatii",
          prepare};
}

}  // namespace dajdor::cli
