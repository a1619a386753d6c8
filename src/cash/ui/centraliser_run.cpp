/*
 * Runs one centraliser report from start to finish. With no database open it returns at once.
 * Otherwise it asks the shared period dialog for dates, picks a free result name in the program
 * folder, writes the workbook under a progress window and opens it. A cancel gives an empty
 * result, and so does a failure, after its message.
 */
#include "cash/ui/centraliser_run.h"

#include "cash/centraliser_report.h"
#include "cash/ui/period_dialog.h"
#include "session/app_context.h"
#include "store/files.h"
#include "store/sql_helpers.h"

#include <QFile>

namespace dajdor::cash {

QString runCentraliser(AppContext& context, PeriodDialog& period, Centraliser report, const QString& cashier,
                       const TemplateExport::Opener& open, const QDate& startDay) {
  if (!context.database) return {};
  if (startDay.isValid()) period.startAt(startDay);
  // takesTransfers(report) decides whether the dialog shows its transfers check box; a cancelled
  // dialog gives no period and nothing is written.
  const auto chosen = period.ask(takesTransfers(report));
  if (!chosen) return {};
  Interaction& interaction = *context.interaction;
  const QString title = centraliserCaption(report);
  const QString file = ResultFileName(context.paths.appDir, resultPrefix(report), QStringLiteral(".xlsx"));
  if (file.isEmpty()) {
    interaction.error(title, "Nu mai este niciun nume liber pentru rezultat in " + context.paths.appDir +
                                 ": inchideti rapoartele deschise.");
    return {};
  }
  interaction.progressStart("Creez Centralizatorul...", 1);
  try {
    writeCentraliser(*context.database, context.paths.dataDir, context.user,
                     {report, {chosen->first, chosen->last, cashier, chosen->withTransfers},
                      context.rates.text("PrimariaLab"), context.rates.text("ContabilLab")},
                     QFile::encodeName(file).toStdString());
  } catch (const std::exception& e) {
    // The progress window is closed before the error is shown, so the message does not appear
    // under it.
    interaction.progressEnd();
    interaction.error(title, sql::message(e));
    return {};
  }
  interaction.progressEnd();
  // The file is returned even when it cannot be opened, because it was written.
  if (open && !open(file)) interaction.error(title, "Fisierul " + file + " nu poate fi deschis.");
  return file;
}

}  // namespace dajdor::cash
