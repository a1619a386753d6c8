// confirmation-print IDCONF --out FILE.rtf: a confirmation written as "Listeaza
// Confirmare" writes it.
#include "enforcement_run.h"

#include "enforce/confirmation_document.h"

namespace dajdor::cli {
namespace {

// The reference capture of a is used only while withOnlyId is calling back. The work copies out
// and id, and documentTo sets the destination file before PrintConfirmation fills it.
Prepared prepare(const Arguments& a) {
  return withOnlyId(a, "IDCONF-ul confirmarii", [&](std::int64_t id) {
    if (!a.has("--out")) return Prepared::refuse("Lipseste --out.");
    const QString out = a.value("--out");
    return Prepared{{}, [=](Run& run) {
                      EnforcementRun e(run);
                      return enforce::PrintConfirmation(e.documentTo(out), e.context(), id, e.interaction())
                                 ? Done
                                 : Refused;
                    }};
  });
}

}  // namespace

Command confirmationPrintCommand() {
  return {"confirmation-print",
          "IDCONF",
          {{"--out", "FISIER.rtf", "documentul scris din modelul ConfirmareD.rtf", Option::Required}},
          "Scrie Confirmarea de primire a debitelor din modelul ConfirmareD.rtf. Nu modifica nimic.",
          UserLevel::Cashier,
          "listeze confirmari de debite",
          prepare};
}

}  // namespace dajdor::cli
