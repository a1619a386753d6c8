/*
 * Builds the fiscal certificate. defaultCertificateRequest fills the dialog from
 * CertificateMemory, certificateFacts gathers what the document states, and certificatePairs turns
 * facts and request into placeholder pairs. IssueFiscalCertificate updates the memory and then
 * writes the header, the pairs and one body before opening the document. The register box is
 * remembered even when nothing gets written.
 */
#include "enforce/fiscal_certificate.h"

#include "store/text_rules.h"

#include <QDir>
#include <QFileInfo>

namespace dajdor::enforce {
namespace {

QString day(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

// Example: rowKey("DEN", 3) gives ".DEN3.".
QByteArray rowKey(const char* stem, int n) { return QByteArray(".") + stem + QByteArray::number(n) + "."; }

// The debt table: per-group balances, debits, fixed taxes, in stored order.
void addDebtRows(NoticePairs& pairs, const CertificateFacts& facts) {
  // Matches on trimmed group names and takes the first match; a group without a code gets "-".
  const auto account = [&](const QString& group) -> QString {
    for (const admin::BudgetCode& code : facts.budgetCodes)
      if (code.group.trimmed() == group.trimmed()) return code.naturalAccount;
    return "-";
  };
  int n = 0;
  // n numbers the rows across all three kinds in turn, so debits continue after the taxes.
  const auto row = [&](const QString& group, std::int64_t current, std::int64_t arrears, std::int64_t penalties) {
    ++n;
    pairs.append({rowKey("DEN", n), group});
    pairs.append({rowKey("C", n), QString::number(current)});
    pairs.append({rowKey("R", n), QString::number(arrears)});
    pairs.append({rowKey("M", n), QString::number(penalties)});
    pairs.append({rowKey("T", n), account(group)});
  };
  // Columns: taxes use CUR1, RAM1 and MAJOR1; debits have no arrears; fixed taxes have no
  // penalties.
  for (const collect::TaxLine& line : facts.balance.taxes) row(line.GRUPA, line.CUR1, line.RAM1, line.MAJOR1);
  for (const collect::DebitLine& line : facts.balance.debits) row(line.GRUPA, line.SUMAC, 0, line.MAJOR);
  for (const collect::OtherTaxLine& line : facts.balance.others) row(line.GRUPA, line.CUR1, line.REST1, 0);
  // Pads to kCertificateDebtRows with "-"; when there are more lines than that, no padding is
  // added and every line is still written.
  while (n < kCertificateDebtRows) {
    ++n;
    for (const char* stem : {"DEN", "C", "R", "M", "T"}) pairs.emplaceBack(rowKey(stem, n), "-");
  }
}

}  // namespace

CertificateRequest defaultCertificateRequest(const CertificateMemory& memory, const QDate& today,
                                             const QString& locality) {
  CertificateRequest request;
  request.number = memory.nextNumber();
  // The certificate, request and receipt dates all start as today.
  request.date = request.requestDate = request.receiptDate = today;
  request.located = locality;
  request.stampDuty = memory.stampDuty();
  request.registerDir = memory.registerDir();
  // A ticked box without a register directory counts as unticked.
  request.fromRegister = memory.registerBoxTicked() && !request.registerDir.isEmpty();
  return request;
}

QString chosenProperty(const QString& chosen, const QStringList& choices) {
  // "Am ales" cleans the blanks of the text, the leading one of the first choice too.
  if (!chosen.trimmed().isEmpty() && chosen.trimmed() != kAllProperties.trimmed()) return chosen;
  // Example: choices {kAllProperties, "A", "B"} give "A, B"; when the first choice is something
  // else, all the choices are joined.
  return choices.mid(choices.value(0) == kAllProperties ? 1 : 0).join(", ");
}

QString formOfAddress(const collect::TaxpayerHeader& taxpayer) {
  if (!taxpayer.naturalPerson()) return QStringLiteral("persoana juridica");
  const QString code = taxpayer.CNP.trimmed();
  // An empty code, or one starting with 1 or 5, gives "domnul"; any other code gives "doamna".
  return code.isEmpty() || code.startsWith('1') || code.startsWith('5') ? QStringLiteral("domnul")
                                                                        : QStringLiteral("doamna");
}

QStringList certificatePropertyLines(engine::Database& data, const TaxpayerProperty& property,
                                     const collect::TaxpayerHeader& taxpayer, const CertificateRequest& request,
                                     int workYear) {
  // Without the register box, no table is read and no building or vehicle lines are added.
  if (!request.fromRegister) return {};
  return registerParcelLines(data, request.registerDir, taxpayer.ROL, workYear) + buildingAndVehicleLines(property);
}

CertificateFacts certificateFacts(engine::Database& data, const admin::Rates& rates,
                                  const collect::TaxpayerHeader& taxpayer, const collect::Balance& balance,
                                  const TaxpayerProperty& property, const CertificateRequest& request, int workYear) {
  return {report::TownHall::fromRates(rates),
          rates.text(QStringLiteral("PrimarLab")).trimmed(),
          taxpayer,
          propertyChoices(property, rates),
          certificatePropertyLines(data, property, taxpayer, request, workYear),
          balance,
          admin::listBudgetCodes(data, QStringLiteral("GRUPA"))};
}

NoticePairs certificatePairs(const CertificateFacts& facts, const CertificateRequest& request) {
  const collect::TaxpayerHeader& taxpayer = facts.taxpayer;
  NoticePairs pairs{
      {"[JUDET]", facts.townHall.county},
      {"[PRIMARIA]", facts.townHall.name},
      {"[PRIMAR]", facts.mayor},
      {"[CUI]", facts.townHall.fiscalCode},
      {"[CNP]", (taxpayer.naturalPerson() ? "C.N.P. " : "C.F. ") + taxpayer.CNP.trimmed()},
      {"[DL]", formOfAddress(taxpayer)},
      {"[NUMEP]", taxpayer.NUMEP},
      {"[ADRESA]", taxpayer.ADRESA},
      {"[ROL]", taxpayer.ROL},
      {"[CERTNR]", request.number},
      {"[CERTDATA]", day(request.date)},
      {"[CERENR]", request.requestNumber},
      {"[CEREDATA]", day(request.requestDate)},
      {"[CITIP]", request.idType},
      {"[CISERIA]", request.idSeries},
      {"[CINR]", request.idNumber},
      {"[SUP]", chosenProperty(request.property, facts.propertyChoices)},
      {"[SUPPOZ]", request.located},
      {"[SERVESTE]", request.purpose},
      {"[TAXA]", request.stampDuty},
      {"[CHITNR]", request.receiptNumber},
      {"[CHITDATA]", day(request.receiptDate)},
  };
  // One pair per line, registered in a row, so the model's line repeats.
  for (const QString& line : facts.propertyLines) pairs.append({"[CAP2B]", line});
  // A single blank pair when there are no lines, so the placeholder is still replaced.
  if (facts.propertyLines.isEmpty()) pairs.emplaceBack("[CAP2B]", " ");
  addDebtRows(pairs, facts);
  return pairs;
}

QString certificateModelPath(const QString& dataDir) { return dataDir + "/CFiscal3.rtf"; }
QString certificateDocumentPrefix() { return QDir::tempPath() + "/Cert"; }

bool IssueFiscalCertificate(TRTFReplace& document, Interaction& interaction, CertificateMemory& memory,
                            const QString& dataDir, const CertificateFacts& facts, const CertificateRequest& request) {
  const QString model = certificateModelPath(dataDir);
  // Remembered before the model check, so it is kept even when the certificate fails.
  memory.rememberRegisterBox(request.fromRegister);
  // No number is spent on a certificate that cannot be written.
  if (!QFileInfo(model).isFile()) {
    interaction.error(kCertificateTitle, "Va lipseste fisierul " + model + " !");
    return false;
  }
  // Purpose and stamp duty move only once the model is known to exist.
  memory.confirm(request.purpose, request.stampDuty);
  document.setRTFSursa(model);
  bool written = document.WriteHeader();
  if (written) {
    for (const auto& [key, value] : certificatePairs(facts, request)) document.AddPair(key, value);
    // && stops at the first failing step; whichever step failed leaves its message in errorText.
    written = document.AppendBody(1) && document.CloseDocument() && document.OpenDocument();
  }
  if (!written) interaction.error(kCertificateTitle, document.errorText());
  return written;
}

}  // namespace dajdor::enforce
