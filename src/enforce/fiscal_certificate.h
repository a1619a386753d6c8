// The fiscal certificate of one taxpayer: what the dialog "Certificat Fiscal
// Persoana Fizica" collects, the pairs of the model "CFiscal3.rtf" (property
// lines, and the debts of the collections window's balance with their budget
// accounts), and issuing it: the remembered values moved, the document written
// into the temporary folder and opened.
#pragma once

#include "admin/budget_codes.h"
#include "admin/rates.h"
#include "collect/balance.h"
#include "collect/taxpayer_header.h"
#include "enforce/certificate_memory.h"
#include "enforce/certificate_property.h"
#include "enforce/notice_pairs.h"
#include "enforce/rtf_replace.h"
#include "report/receipt.h"
#include "store/interaction.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace dajdor::enforce {

inline const QString kCertificateTitle = QStringLiteral("Certificat Fiscal");
constexpr int kCertificateDebtRows = 15;

// The dialog's values.
struct CertificateRequest {
  QString number;  // as typed; the counter moves on its own
  QDate date;
  QString requestNumber;
  QDate requestDate;
  QString idType = QStringLiteral("C.I.");
  QString idSeries, idNumber;
  QString property;  // a choice, kAllProperties or "" (every property)
  QString located;
  bool fromRegister = false;
  QString registerDir;
  QString purpose;
  QString stampDuty;
  QString receiptNumber;
  QDate receiptDate;
};

// The dialog on opening, for a taxpayer shown in the collections window of `locality`.
CertificateRequest defaultCertificateRequest(const CertificateMemory& memory, const QDate& today,
                                             const QString& locality);

// "[SUP]": the chosen property, or every other choice joined by ", ".
QString chosenProperty(const QString& chosen, const QStringList& choices);
// "domnul", "doamna" or "persoana juridica".
QString formOfAddress(const collect::TaxpayerHeader& taxpayer);

// The "[CAP2B]" lines: with the register box ticked, the register's parcels,
// then buildings, then vehicles; otherwise none.
QStringList certificatePropertyLines(engine::Database& data, const TaxpayerProperty& property,
                                     const collect::TaxpayerHeader& taxpayer, const CertificateRequest& request,
                                     int workYear);

struct CertificateFacts {
  report::TownHall townHall;
  QString mayor;
  collect::TaxpayerHeader taxpayer;
  QStringList propertyChoices;
  QStringList propertyLines;
  collect::Balance balance;
  QList<admin::BudgetCode> budgetCodes;
};
// Everything the document says besides the request, for the taxpayer and the
// balance the collections window shows. Throws engine::Error when a table
// cannot be read.
CertificateFacts certificateFacts(engine::Database& data, const admin::Rates& rates,
                                  const collect::TaxpayerHeader& taxpayer, const collect::Balance& balance,
                                  const TaxpayerProperty& property, const CertificateRequest& request, int workYear);
NoticePairs certificatePairs(const CertificateFacts& facts, const CertificateRequest& request);

// The model in the data directory and the documents' prefix in the temporary folder.
QString certificateModelPath(const QString& dataDir);
QString certificateDocumentPrefix();

// A confirmed dialog: the register box is remembered; with the model present
// the counter, stamp duty and purpose move, then the document is written into
// `document`'s RTFDest (already chosen) and opened. A missing model or a failed
// write is told through `interaction` (false), the document not opened.
// Throws StoreError when the remembered values cannot be written.
bool IssueFiscalCertificate(TRTFReplace& document, Interaction& interaction, CertificateMemory& memory,
                            const QString& dataDir, const CertificateFacts& facts, const CertificateRequest& request);

}  // namespace dajdor::enforce
