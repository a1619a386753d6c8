// A collection centraliser asked for from a window: the period dialog (with
// "Inclusiv platile prin virament" where the report takes transfers), the
// progress window while it is written, then the workbook, under a fresh name in
// the program folder, opened.
#pragma once

#include "cash/centraliser_lines.h"
#include "store/template_export.h"

namespace dajdor {
struct AppContext;
}

namespace dajdor::cash {

class PeriodDialog;

// `cashier` is the one chosen in the register window (kAnyCashier from the main
// menu); a valid `startDay` sets both dates of the dialog first. Returns the
// file written, "" when cancelled or failed (after a message).
QString runCentraliser(AppContext& context, PeriodDialog& period, Centraliser report, const QString& cashier,
                       const TemplateExport::Opener& open, const QDate& startDay = {});

}  // namespace dajdor::cash
