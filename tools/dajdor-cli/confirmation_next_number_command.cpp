// confirmation-next-number N: the number the next confirmation gets, as
// "Stabileste numarul Confirmarii" sets it.
#include "enforcement_run.h"

#include "enforce/confirmations.h"

namespace dajdor::cli {
namespace {

// Accepts any 64-bit whole number, zero and negatives included, unlike withOnlyId.
// SetNextConfirmationNumber returns a problem only on refusal, which is reported with exit 1. The
// int() casts give both returns of the lambda the same type.
Prepared prepare(const Arguments& a) {
  if (a.positional.size() != 1) return Prepared::refuse("Dati numarul urmatoarei confirmari.");
  bool ok = false;
  const std::int64_t number = a.positional[0].toLongLong(&ok);
  if (!ok) return Prepared::refuse("Numar neinteles: " + a.positional[0]);
  return {{}, [=](Run& run) {
            EnforcementRun e(run);
            if (const auto refused = enforce::SetNextConfirmationNumber(e.context(), number)) {
              e.interaction().problem(refused->text, refused->field);
              return int(Refused);
            }
            return int(Done);
          }};
}

}  // namespace

Command confirmationNextNumberCommand() {
  return {"confirmation-next-number",
          "N",
          {},
          "Stabileste numarul pe care il primeste urmatoarea Confirmare de primire debit.",
          UserLevel::Cashier,
          "stabileasca numarul confirmarilor",
          prepare};
}

}  // namespace dajdor::cli
