/*
 * Runs a fiscal certificate request from start to finish. It reads the taxpayer's property and
 * fills the dialog with defaults held in the settings-backed memory. Once the dialog is confirmed,
 * it derives the certificate facts and issues the document. Every failure, whether a thrown
 * exception or a refused destination, is told through the interaction and becomes false, so the
 * caller only learns whether a certificate was issued.
 */
#include "enforce/ui/certificate_request.h"

#include "enforce/fiscal_certificate.h"
#include "enforce/ui/fiscal_certificate_dialog.h"
#include "session/app_context.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"

namespace dajdor::enforce {

bool requestFiscalCertificate(AppContext& context, const collect::TaxpayerHeader& taxpayer,
                              const collect::Balance& balance, const QString& locality, QWidget* parent,
                              const CertificateWindowHooks& hooks) {
  Interaction& interaction = *context.interaction;
  try {
    SettingsFile settings(context.paths.dataFile(SettingsFile::kFileName));
    CertificateMemory memory(settings, context.paths.dataDir);
    const TaxpayerProperty property = readTaxpayerProperty(*context.database, context.paths.dataDir, taxpayer.IDGOS);
    FiscalCertificateDialog dialog(interaction, memory, parent);
    dialog.load(taxpayer.NUMEP, defaultCertificateRequest(memory, context.clock.today(), locality),
                propertyChoices(property, context.rates), memory.purposes());
    // A test can supply `ask` to answer without a modal run; otherwise only an Accepted exec
    // counts as confirmation.
    if (!(hooks.ask ? hooks.ask(dialog) : dialog.exec() == QDialog::Accepted)) return false;
    const CertificateRequest request = dialog.request();
    const CertificateFacts facts =
        certificateFacts(*context.database, context.rates, taxpayer, balance, property, request, kWorkYear);
    // The destination is chosen only after the request is confirmed, so a cancelled dialog never
    // reaches the destination choice.
    TRTFReplace document(hooks.open);
    if (!document.ChooseDestination(certificateDocumentPrefix())) {
      interaction.error(kCertificateTitle, document.errorText());
      return false;
    }
    return IssueFiscalCertificate(document, interaction, memory, context.paths.dataDir, facts, request);
  } catch (const std::exception& e) {
    interaction.error(kCertificateTitle, sql::message(e));
    return false;
  }
}

}  // namespace dajdor::enforce
