/*
 * Runs the notices-of-payment report. The range dialog is prepared and shown, and its choices are
 * copied into a NoticeRun. A destination file is then chosen, and ProduceNotices writes the
 * notices. Every failure is shown to the user and gives false.
 */
#include "collect/ui/notices_of_payment.h"

#include "collect/ui/report_range_dialog.h"
#include "enforce/notice_document.h"
#include "report/receipt.h"
#include "session/app_context.h"
#include "store/sql_helpers.h"

namespace dajdor::collect {
namespace {

const QString kTitle = QStringLiteral("Instiintari de plata");

}  // namespace

bool runNoticesOfPayment(AppContext& context, QWidget* parent, const enforce::TRTFReplace::DesktopOpener& open,
                         const std::function<bool(ReportRangeDialog&)>& ask) {
  ReportRangeDialog dialog(context, parent);
  // When prepare fails, the function returns false without showing the dialog.
  if (!dialog.prepare(kTitle)) return false;
  // A supplied ask callback replaces the modal exec; its false result cancels the run just as a
  // rejected dialog does.
  if (!(ask ? ask(dialog) : dialog.exec() == QDialog::Accepted)) return false;
  enforce::NoticeRun run;
  run.village = dialog.village();
  run.fromRole = QString::number(dialog.firstRol());
  run.toRole = QString::number(dialog.lastRol());
  run.atDate = dialog.calculationDate();
  // A first registration number that does not parse as a whole number starts the numbering at 1.
  run.firstNumber = enforce::wholeNumber(dialog.firstRegistrationNumber()).value_or(1);
  run.registrationDate = dialog.registrationDate();

  enforce::TRTFReplace document(open);
  if (!document.ChooseDestination(context.paths.appFile("Instiintare"))) {
    context.interaction->error(kTitle, document.errorText());
    return false;
  }
  try {
    return enforce::ProduceNotices(document, *context.interaction, *context.database, context.paths.dataDir,
                                   report::TownHall::fromRates(context.rates), run)
        .has_value();
  } catch (const std::exception& e) {
    context.interaction->error(kTitle, sql::message(e));
    return false;
  }
}

}  // namespace dajdor::collect
