/*
 * Builds the collections window's enforcement callbacks: the fiscal certificate, the summons and
 * the bank and employer garnishments. Summons and garnishments share withDocument, which opens the
 * settings file, assembles an enforcement context for that run and picks a document destination
 * before the work starts. The callbacks capture the app context by reference, so it must outlive
 * the returned actions.
 */
#include "enforce/ui/collections_enforcement.h"

#include "enforce/garnishment.h"
#include "enforce/summons.h"
#include "enforce/ui/garnishment_title_dialog.h"
#include "enforce/ui/summons_confirm_dialog.h"
#include "session/app_context.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "widgets/desktop_open.h"

namespace dajdor::enforce {
namespace {

using Work = std::function<void(EnforcementContext&, TRTFReplace&)>;

// `work` with the run's enforcement context and a document named from
// `prefix`; what fails is told under `title`.
void withDocument(AppContext& context, const QString& prefix, const QString& title, const Work& work) {
  SettingsFile settings(context.paths.dataFile(SettingsFile::kFileName));
  EnforcementContext c{*context.database, context.paths.dataDir, settings, context.rates, context.user.name};
  TRTFReplace document(openWithDesktop);
  // A refused destination ends the run before any dialog is built or any table is read.
  if (!document.ChooseDestination(context.paths.appFile(prefix))) {
    context.interaction->error(title, document.errorText());
    return;
  }
  // Exceptions thrown while the work runs are told under the same title instead of reaching the
  // window.
  try {
    work(c, document);
  } catch (const std::exception& e) {
    context.interaction->error(title, sql::message(e));
  }
}

collect::EnforcementActions::Action garnishment(AppContext& context, Garnishee to) {
  // `to` is captured by value because it is a parameter of this helper and is gone once the action
  // is stored; the title dialog is built anew on each invocation.
  return [&context, to](QWidget* window, std::int64_t IDGOS, const QDate& shownDate) {
    withDocument(context, "Pop", "Titlu executoriu", [&](EnforcementContext& c, TRTFReplace& document) {
      GarnishmentTitleDialog title(context, window);
      IssueGarnishment(c, IDGOS, shownDate, to, [&] { return title.ask(); }, *context.interaction, document);
    });
  };
}

}  // namespace

collect::EnforcementActions collectionsEnforcement(AppContext& context, const CertificateWindowHooks& certificate) {
  collect::EnforcementActions actions;
  actions.certificate = [&context, certificate](QWidget* window, const collect::TaxpayerHeader& taxpayer,
                                                const collect::Balance& balance, const QString& locality) {
    requestFiscalCertificate(context, taxpayer, balance, locality, window, certificate);
  };
  // The window's shown date is ignored here: the summons uses the clock's today, while the
  // garnishments pass the shown date on.
  actions.summons = [&context](QWidget* window, std::int64_t IDGOS, const QDate&) {
    withDocument(context, "SomTit", "Somatie - Titlu", [&](EnforcementContext& c, TRTFReplace& document) {
      SummonsConfirmDialog confirm(*context.interaction, window);
      IssueSummons(c, IDGOS, context.clock.today(), *context.interaction,
                   [&](const SummonsRows& rows) { return confirm.confirm(rows); }, document);
    });
  };
  actions.bankGarnishment = garnishment(context, Garnishee::Bank);
  actions.employerGarnishment = garnishment(context, Garnishee::Employer);
  return actions;
}

}  // namespace dajdor::enforce
