// confirmation-delete IDCONF: the newest confirmation deleted, as "Sterge
// Confirmare" deletes it once the operator agrees.
#include "enforcement_run.h"

#include "enforce/confirmations.h"

namespace dajdor::cli {
namespace {

Prepared prepare(const Arguments& a) {
  return withOnlyId(a, "IDCONF-ul confirmarii", [](std::int64_t id) {
    return Prepared{{}, [=](Run& run) {
                      // The command is the operator's agreement.
                      EnforcementRun e(run, Answer::Da);
                      return enforce::DeleteConfirmation(e.context(), id, e.interaction()) ? Done : Refused;
                    }};
  });
}

}  // namespace

Command confirmationDeleteCommand() {
  return {"confirmation-delete",
          "IDCONF",
          {},
          "Sterge confirmarea, daca este ultima (dupa data si numar); numarul ei nu se mai da.",
          UserLevel::Cashier,
          "stearga confirmari de debite",
          prepare};
}

}  // namespace dajdor::cli
