/*
 * Prints the ROL register from the menu and previews one taxpayer's ledger page. printRolRegister
 * asks TFAlegeROL through the runner, resolves the chosen taxpayers and confirms their count. It
 * then gathers every ledger page into one list and sends the laid-out pages to the printer in a
 * single call. ledgerPagePreview returns an action that reads one taxpayer's sources and previews
 * a single page.
 */
#include "reports/ui/rol_register_printing.h"

#include "report/report_output.h"
#include "reports/ledger_report.h"
#include "reports/rol_register.h"
#include "reports/ui/listing_runner.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"

namespace dajdor::reports {
namespace {

ListingContext listingContext(AppContext& context) {
  return {*context.database, context.paths.dataDir, context.rates, context.clock.today()};
}

}  // namespace

bool printRolRegister(AppContext& context, ListingRunner& runner, report::ReportPresenter& presenter) {
  const Listing& listing = *findListing(QStringLiteral("rol-register"));
  const std::optional<ListingSelection> selection = runner.ask(listing);
  if (!selection) return false;
  Interaction& ui = *context.interaction;
  try {
    const ListingContext listed = listingContext(context);
    const QList<std::int64_t> ids = selectedTaxpayers(listed, *selection);
    if (ids.isEmpty()) {
      ui.error(kRolSelectionTitle, kEmptySelection);
      return false;
    }
    // The count is confirmed before any ledger is read, so a refusal costs only the taxpayer
    // query.
    if (!ui.confirm(QStringLiteral("Listare ROL-uri"), "Am pregatit pentru listare " + QString::number(ids.size()) +
                                                          " ROL-uri.\rDoriti sa le trimit la imprimanta ?"))
      return false;
    QList<LedgerPage> pages;
    // Pages are kept in the order forEachLedger hands them over, which is the order of `ids`.
    forEachLedger(listed, *selection, ids, ui, [&](const LedgerPage& page) { pages << page; });
    if (presenter.print(layOutLedgers(pages))) return true;
    ui.error(listing.title, QStringLiteral("Registrul nu a putut fi trimis la imprimanta."));
  } catch (const std::exception& e) {
    ui.error(listing.title, sql::message(e));
  }
  return false;
}

collect::EnforcementActions::Action ledgerPagePreview(AppContext& context, report::ReportPresenter& presenter) {
  // The lambda captures context and presenter by reference, so both must outlive the returned
  // action. The widget and date arguments are ignored.
  return [&context, &presenter](QWidget*, std::int64_t IDGOS, const QDate&) {
    try {
      const ListingContext listed = listingContext(context);
      const LedgerSources sources = readLedgerSources(listed.db, listed.dataDir, IDGOS);
      presenter.preview(layOutLedgers({ledgerPage(sources, listed.workYear, listed.today)}));
    } catch (const std::exception& e) {
      context.interaction->error(QStringLiteral("Pagina de ROL"), sql::message(e));
    }
  };
}

}  // namespace dajdor::reports
