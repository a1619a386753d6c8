// The printed ROL register from the menu, and the ledger of one taxpayer
// previewed from the collections window's "Pagina de &ROL".
#pragma once

#include "collect/ui/enforcement_actions.h"

namespace dajdor {
struct AppContext;
}
namespace dajdor::report {
class ReportPresenter;
}

namespace dajdor::reports {

class ListingRunner;

// "Registrul de ROL" > "Listare directa": TFAlegeROL, the count confirmed under
// "Listare ROL-uri", then the ledgers on the printer. True once printed.
bool printRolRegister(AppContext& context, ListingRunner& runner, report::ReportPresenter& presenter);

// "Pagina de &ROL": the taxpayer's ledger page in the preview.
collect::EnforcementActions::Action ledgerPagePreview(AppContext& context, report::ReportPresenter& presenter);

}  // namespace dajdor::reports
