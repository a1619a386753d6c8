// garnishment IDGOS --date D --to bank|employer --title-number T
// [--garnishee-name T] [--garnishee-seat T] --out FILE.rtf: a garnishment
// address as the collections window's "Poprire catre Banca" or "Poprire catre
// Angajator" writes it.
#include "enforcement_run.h"

#include "enforce/garnishment.h"

namespace dajdor::cli {
namespace {

// Holds what prepareFor checked: the taxpayer, the day the arrears are taken at, the garnishee
// kind, the executory title and the output file.
struct Request {
  std::int64_t idgos = 0;
  QDate today;
  enforce::Garnishee to = enforce::Garnishee::Bank;
  enforce::GarnishmentTitle title;
  QString out;
};

// The lines as dajdor-sql prints a SELECT of GRUPA, TERMEN, DEBIT, ACCESORII, CONTT, DOCJUS.
void printLines(const QList<enforce::GarnishmentLine>& lines, QTextStream& out) {
  // The header names the columns printed below. GRUPA and DOCJUS are trimmed, and TERMEN goes
  // through documentDate.
  out << "GRUPA\tTERMEN\tDEBIT\tACCESORII\tCONTT\tDOCJUS\n";
  for (const enforce::GarnishmentLine& g : lines)
    out << g.line.GRUPA.trimmed() << "\t" << enforce::documentDate(g.line.TERMEN) << "\t" << g.DEBIT << "\t"
        << g.line.ACCESORII << "\t" << g.CONTT << "\t" << g.line.DOCJUS.trimmed() << "\n";
}

// The title callback returns the command line's title instead of asking for one. IssueGarnishment
// writes the RTF to r.out and yields the lines, or nothing after reporting through the
// interaction, which means exit 1.
int garnish(Run& run, const Request& r) {
  EnforcementRun e(run);
  const auto lines = enforce::IssueGarnishment(
      e.context(), r.idgos, r.today, r.to, [&] { return std::optional(r.title); }, e.interaction(),
      e.documentTo(r.out));
  if (!lines) return Refused;
  printLines(*lines, run.streams.out);
  return Done;
}

// The checks run in order (date, destination, title number, out file), and the first failure is
// reported. A missing --date reaches parseDay as empty text and gets the date message. Garnishee
// name and seat stay empty when absent.
Prepared prepareFor(const Arguments& a, std::int64_t idgos) {
  Request r;
  r.idgos = idgos;
  r.today = parseDay(a.value("--date"));
  if (!r.today.isValid()) return Prepared::refuse("Data nu este de forma ZZ.LL.AAAA: " + a.value("--date"));
  const QString to = a.value("--to");
  if (to != "bank" && to != "employer") return Prepared::refuse("--to este bank sau employer.");
  r.to = to == "bank" ? enforce::Garnishee::Bank : enforce::Garnishee::Employer;
  if (!a.has("--title-number")) return Prepared::refuse("Lipseste --title-number.");
  if (!a.has("--out")) return Prepared::refuse("Lipseste --out.");
  r.title = {a.value("--title-number"), a.value("--garnishee-name"), a.value("--garnishee-seat")};
  r.out = a.value("--out");
  return {{}, [r](Run& run) { return garnish(run, r); }};
}

Prepared prepare(const Arguments& a) {
  // The reference capture of a is used only during withOnlyId's call; prepareFor copies everything
  // into the Request.
  return withOnlyId(a, "IDGOS-ul contribuabilului", [&](std::int64_t idgos) { return prepareFor(a, idgos); });
}

}  // namespace

Command garnishmentCommand() {
  return {"garnishment",
          "IDGOS",
          {{"--date", "ZZ.LL.AAAA", "data adresei (restantele la aceasta data)", Option::Required},
           {"--to", "bank|employer", "modelul PopBanca2.rtf sau PopAngaj2.rtf", Option::Required},
           {"--title-number", "T", "numarul titlului executoriu", Option::Required},
           {"--garnishee-name", "T", "denumirea tertului poprit"},
           {"--garnishee-seat", "T", "sediul social al tertului poprit"},
           {"--out", "FISIER.rtf", "documentul scris", Option::Required}},
          "Scrie adresa de infiintare a popririi catre banca sau angajator pentru restantele contribuabilului\n"
          "si tipareste liniile ei: GRUPA, TERMEN, DEBIT, ACCESORII, CONTT, DOCJUS (separate prin tab).\n"
          "Nu memoreaza nimic.",
          UserLevel::Cashier,
          "emita popriri",
          prepare};
}

}  // namespace dajdor::cli
