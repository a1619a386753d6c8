// The collections window's "Certificat Fiscal": TCFiscDet for the taxpayer
// shown, then, once confirmed, the certificate written into the temporary
// folder from the collections balance and opened with the desktop's editor.
#pragma once

#include "collect/balance.h"
#include "collect/taxpayer_header.h"
#include "enforce/rtf_replace.h"

#include <functional>

class QWidget;

namespace dajdor {
struct AppContext;
}

namespace dajdor::enforce {

class FiscalCertificateDialog;

struct CertificateWindowHooks {
  TRTFReplace::DesktopOpener open;
  // Shows the dialog; true when confirmed (a modal run unless a test sets it).
  std::function<bool(FiscalCertificateDialog&)> ask;
};

// False when nothing was issued (cancelled, or a failure the user was told).
bool requestFiscalCertificate(AppContext& context, const collect::TaxpayerHeader& taxpayer,
                              const collect::Balance& balance, const QString& locality, QWidget* parent,
                              const CertificateWindowHooks& hooks);

}  // namespace dajdor::enforce
