// What the collections window's "Executare silita", "Certificat Fiscal" and
// "Pagina de &ROL" offer. The enforcement, certificate and ledger windows sit
// above collections, so the program hands them in at start-up; until then
// their buttons stay disabled.
#pragma once

#include "collect/balance.h"
#include "collect/taxpayer_header.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace dajdor::collect {

struct EnforcementActions {
  // For taxpayer IDGOS, his balance as the window shows it at `shownDate`.
  using Action = std::function<void(QWidget* window, std::int64_t IDGOS, const QDate& shownDate)>;
  Action summons;              // "Somatie / Titlu executoriu"
  Action bankGarnishment;      // "Poprire catre Banca"
  Action employerGarnishment;  // "Poprire catre Angajator"
  // "Certificat Fiscal": the taxpayer and the balance as the window shows them.
  using CertificateAction = std::function<void(QWidget* window, const TaxpayerHeader& taxpayer,
                                               const Balance& balance, const QString& locality)>;
  CertificateAction certificate;
  Action ledgerPage;  // "Pagina de &ROL": the taxpayer's ledger in the preview

  bool available() const { return summons && bankGarnishment && employerGarnishment; }
};

void setEnforcementActions(EnforcementActions actions);
const EnforcementActions& enforcementActions();

}  // namespace dajdor::collect
