// The collections window's "Executare silita": the summons through TSomConfirm
// and the two garnishments through TAddNrTitlu, each document written under a
// free name in the program's folder and opened on the desktop; and its
// "Certificat Fiscal" through TCFiscDet.
#pragma once

#include "collect/ui/enforcement_actions.h"
#include "enforce/ui/certificate_request.h"
#include "widgets/desktop_open.h"

namespace dajdor {
struct AppContext;
}

namespace dajdor::enforce {

// `certificate` decides how TCFiscDet is asked and its document opened.
collect::EnforcementActions collectionsEnforcement(AppContext& context,
                                                   const CertificateWindowHooks& certificate = {openWithDesktop, {}});

}  // namespace dajdor::enforce
