// certificate IDGOS --date D --out FILE.rtf [...]: the fiscal certificate of a
// taxpayer as the collections window's "Certificat Fiscal" issues it, --date
// standing for today; what is not given keeps the dialog's default.
#include "cli.h"

#include "collect/balance.h"
#include "collect/taxpayer_header.h"
#include "enforce/fiscal_certificate.h"
#include "store/sql_helpers.h"
#include "store/version.h"

namespace dajdor::cli {
namespace {

// The options that give a text of the dialog as typed.
struct TextOption {
  // A pointer to the request's member, so one loop writes every text option into its field.
  const char* option;
  QString enforce::CertificateRequest::*field;
};
// Each text is taken as typed; --stamp-duty is checked as a number in prepare but stored here as
// its text.
const TextOption kTextOptions[] = {
    {"--number", &enforce::CertificateRequest::number},
    {"--request-number", &enforce::CertificateRequest::requestNumber},
    {"--id-series", &enforce::CertificateRequest::idSeries},
    {"--id-number", &enforce::CertificateRequest::idNumber},
    {"--property", &enforce::CertificateRequest::property},
    {"--located", &enforce::CertificateRequest::located},
    {"--purpose", &enforce::CertificateRequest::purpose},
    {"--stamp-duty", &enforce::CertificateRequest::stampDuty},
    {"--receipt-number", &enforce::CertificateRequest::receiptNumber},
};
// The dates work the same way. prepare has already refused any of them that does not parse, so
// certificate can store parseDay's result unchecked.
const struct {
  const char* option;
  QDate enforce::CertificateRequest::*field;
} kDateOptions[] = {{"--request-date", &enforce::CertificateRequest::requestDate},
                    {"--receipt-date", &enforce::CertificateRequest::receiptDate}};

// Order matters: the request starts from the dialog's defaults for that day and village, options
// given on the command line then replace single fields, and only after that are the balance, the
// facts and the document made from it.
int certificate(Run& run, std::int64_t idgos, const QDate& today, const Arguments& a) {
  const admin::Rates& rates = run.settingsCopy();
  const auto taxpayer = collect::readTaxpayerHeader(run.db(), run.dir, idgos);
  if (!taxpayer) {
    run.streams.err << QStringLiteral("Nu exista contribuabilul cu IDGOS %1.").arg(idgos) << "\n";
    return Refused;
  }
  // CertificateMemory gets the settings file of the data directory itself, not the run's scratch
  // copy, so what it remembers stays in DIR for the next certificate.
  SettingsFile settings(sql::tablePath(run.dir, SettingsFile::kFileName));
  enforce::CertificateMemory memory(settings, run.dir);
  // defaultCertificateRequest fills the request from what memory holds, the day and the taxpayer's
  // village.
  enforce::CertificateRequest request = enforce::defaultCertificateRequest(memory, today, taxpayer->SATUL);
  for (const TextOption& o : kTextOptions)
    if (a.has(o.option)) request.*o.field = a.value(o.option);
  for (const auto& o : kDateOptions)
    if (a.has(o.option)) request.*o.field = parseDay(a.value(o.option));
  if (a.has("--id-type")) request.idType = a.value("--id-type");
  // fromRegister always follows the presence of --from-register, so without the option it is
  // cleared even if the default had set it.
  request.fromRegister = a.has("--from-register");
  if (request.fromRegister) {
    request.registerDir = a.value("--from-register");
    // A directory that is not a register directory is refused before anything is remembered or
    // issued.
    if (!enforce::isRegisterDirectory(request.registerDir)) {
      run.streams.err << "Calea indicata nu este corecta! (" << request.registerDir << ")\n";
      return Refused;
    }
    memory.rememberRegisterDir(request.registerDir);
  }

  // The balance is computed at --date, the day standing for today.
  const collect::Balance balance =
      collect::computeBalance({run.db(), run.dir, rates, kWorkYear}, collect::penaltiesWaived(rates, taxpayer->NOTAX),
                              today, taxpayer->naturalPerson(), idgos);
  const enforce::CertificateFacts facts = enforce::certificateFacts(
      run.db(), rates, *taxpayer, balance, enforce::readTaxpayerProperty(run.db(), run.dir, idgos), request, kWorkYear);
  StreamInteraction interaction(run.streams.err);
  // The document is the one asked for and is not handed to a desktop.
  enforce::TRTFReplace document([](const QString&) { return true; });
  document.setRTFDest(a.value("--out"));
  // The number and date are read from request only after the certificate was issued; on failure
  // nothing is printed and the run is Refused.
  if (!enforce::IssueFiscalCertificate(document, interaction, memory, run.dir, facts, request)) return Refused;
  run.streams.out << "Certificat Fiscal Nr. " << request.number << " din " << request.date.toString("dd.MM.yyyy")
                  << "\n";
  return Done;
}

// All arguments are checked here, before the work runs. --date and --out must be present, the
// optional dates must parse, --id-type must be exactly C.I. or B.I., and --stamp-duty must be a
// whole number from 0 to 999999.
Prepared prepare(const Arguments& a) {
  if (a.positional.size() != 1) return Prepared::refuse("Dati IDGOS-ul contribuabilului.");
  const std::int64_t idgos = positiveId(a.positional[0]);
  if (idgos == 0) return Prepared::refuse("IDGOS neinteles: " + a.positional[0]);
  for (const char* option : {"--date", "--out"})
    if (!a.has(option)) return Prepared::refuse(QStringLiteral("Lipseste %1.").arg(option));
  const QDate today = parseDay(a.value("--date"));
  if (!today.isValid()) return Prepared::refuse("Data nu este de forma ZZ.LL.AAAA: " + a.value("--date"));
  for (const auto& o : kDateOptions)
    if (a.has(o.option) && !parseDay(a.value(o.option)).isValid())
      return Prepared::refuse(QStringLiteral("%1 nu este o data de forma ZZ.LL.AAAA: ").arg(o.option) + a.value(o.option));
  if (a.has("--id-type") && a.value("--id-type") != "C.I." && a.value("--id-type") != "B.I.")
    return Prepared::refuse("Actul de identitate este C.I. sau B.I.: " + a.value("--id-type"));
  if (a.has("--stamp-duty")) {
    bool whole = false;
    // toInt rejects fractions and text, so "12.5" and "12 lei" are refused, as is 1000000 by the
    // range.
    const int duty = a.value("--stamp-duty").toInt(&whole);
    if (!whole || duty < 0 || duty > 999999)
      return Prepared::refuse("Taxa de timbru este un numar intreg de cel mult 6 cifre: " + a.value("--stamp-duty"));
  }
  // Arguments is captured by copy because certificate reads the options again when the work runs.
  return {{}, [idgos, today, a](Run& run) { return certificate(run, idgos, today, a); }};
}

}  // namespace

Command certificateCommand() {
  return {"certificate",
          "IDGOS",
          {{"--date", "ZZ.LL.AAAA", "data eliberarii (situatia se calculeaza la ea)", Option::Required},
           {"--out", "FISIER.rtf", "documentul scris", Option::Required},
           {"--number", "T", "numarul certificatului (implicit contorul CFNR)"},
           {"--request-number", "T", "numarul cererii"},
           {"--request-date", "ZZ.LL.AAAA", "data cererii"},
           {"--id-type", "C.I.|B.I.", "actul de identitate"},
           {"--id-series", "T", "seria actului"},
           {"--id-number", "T", "numarul actului"},
           {"--property", "TEXT", "proprietatea (implicit toate)"},
           {"--located", "TEXT", "situata in (implicit satul contribuabilului)"},
           {"--purpose", "TEXT", "prezentul serveste la"},
           {"--stamp-duty", "N", "taxa de timbru, lei (implicit ultima)"},
           {"--receipt-number", "T", "chitanta taxei de timbru"},
           {"--receipt-date", "ZZ.LL.AAAA", "data chitantei"},
           {"--from-register", "DIR", "suprafetele din Registrul Agricol 2010-2014 din DIR"}},
          "Scrie certificatul fiscal al contribuabilului (modelul CFiscal3.rtf din directorul de date) ca\n"
          "butonul Certificat Fiscal al ferestrei de incasari: avanseaza contorul CFNR, retine taxa de timbru,\n"
          "scopul si bifa registrului agricol, si tipareste numarul si data certificatului.",
          UserLevel::Cashier,
          "elibereze certificate fiscale",
          prepare};
}

}  // namespace dajdor::cli
