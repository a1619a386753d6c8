// "Liste si Formulare" > "Instiintari de plata": TPerSelect titled so, then
// the notices of the chosen village and roles written into the program's
// folder ("Instiintare<n>.rtf") and opened with the desktop's editor.
#pragma once

#include "enforce/rtf_replace.h"

class QWidget;

namespace dajdor {
struct AppContext;
}

namespace dajdor::collect {

class ReportRangeDialog;

// `ask` shows the dialog (a modal run when empty); false when nothing was written.
bool runNoticesOfPayment(AppContext& context, QWidget* parent, const enforce::TRTFReplace::DesktopOpener& open,
                         const std::function<bool(ReportRangeDialog&)>& ask = {});

}  // namespace dajdor::collect
