// pay, receipt and cancel: a payment entered as a cashier enters it, the
// reprint of a receipt as PDF, and the cancellation of a document, with the
// windows' rights, messages and log rows.
#include "cli.h"

#include "collect/cancellation.h"
#include "collect/entered_payment.h"
#include "collect/locked_year.h"
#include "collect/receipt_output.h"
#include "collect/receipt_record.h"
#include "store/clock.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"
#include "store/table_names.h"

#include <algorithm>

namespace dajdor::cli {
namespace {

// "Impozite:<IDRES>=AMOUNT", "Taxe:<IDDAT>=AMOUNT", "Debite:<IDDEB>=AMOUNT".
bool parseAmount(const QString& text, collect::EnteredAmount& out) {
  // "Taxe:12=500" gives colon 4 and equals 7, so the table is "Taxe", the id is mid(5, 2) = "12"
  // and the amount is "500". A missing '=' (index -1) or an '=' before the ':' fails the equals <
  // colon test.
  const qsizetype colon = text.indexOf(':'), equals = text.indexOf('=');
  if (colon < 0 || equals < colon) return false;
  const QString table = text.left(colon);
  bool idOk = false, amountOk = false;
  out.id = text.mid(colon + 1, equals - colon - 1).toLongLong(&idOk);
  out.amount = text.mid(equals + 1).toLongLong(&amountOk);
  // The table name is matched case-insensitively against workTableName of each of the three
  // tables; any other name returns false.
  for (const collect::WorkTable t : {collect::WorkTable::Taxes, collect::WorkTable::OtherTaxes, collect::WorkTable::Debits})
    if (table.compare(collect::workTableName(t), Qt::CaseInsensitive) == 0) {
      out.table = t;
      // Both numbers must parse as whole integers, so an amount such as "12.50" is refused.
      return idOk && amountOk;
    }
  return false;
}

// The document's Chitante lines as dajdor-sql prints a SELECT.
void printDocument(Run& run, std::int64_t IDCHIT) {
  const auto rows = sql::query(run.db(), "SELECT * FROM " + sql::table(run.dir, tables::Chitante) +
                                             " WHERE IDCHIT=" + sql::number(IDCHIT));
  printRows(*rows, run.streams.out);
}

// The payment context of the admitted user at the moment of the run.
collect::PaymentContext paymentContext(Run& run) {
  // The context is built fresh for each run, with the admitted user and Clock().now() at that
  // moment.
  return {run.db(),        run.dir,     SettingsFile(sql::tablePath(run.dir, SettingsFile::kFileName)),
          run.user,        run.settingsCopy(), Clock().now(),
          kWorkYear};
}

// Collected while preparing "pay". choice keeps only the options that were given; pdf stays empty
// unless --pdf was given.
struct Payment {
  std::int64_t idgos = 0;
  QDate calcDate;
  QList<collect::EnteredAmount> amounts;
  collect::EnteredChoice choice;
  QString pdf;
};

int pay(Run& run, const Payment& p) {
  // Checked before anything else, so a locked work year is refused without reading the household.
  if (!collect::collectionActions(run.settingsCopy(), kWorkYear).operateShown) {
    run.streams.err << "Anul de lucru este blocat de administrator: nu se pot opera incasari.\n";
    return Refused;
  }
  collect::PaymentContext context = paymentContext(run);
  const auto result = collect::payEnteredAmounts(context, p.idgos, p.calcDate, p.amounts, p.choice);
  // The result holds either a Problem or a CommittedDocument; a Problem is reported against its
  // field.
  if (const auto* problem = std::get_if<collect::Problem>(&result)) {
    StreamInteraction(run.streams.err).problem(problem->text, problem->field);
    return Refused;
  }
  const auto& doc = std::get<collect::CommittedDocument>(result);
  printDocument(run, doc.IDCHIT);
  // A PDF is written only when one was asked for and the committed document is of a printed kind.
  if (!p.pdf.isEmpty() && doc.printed()) {
    StreamInteraction interaction(run.streams.err);
    if (!collect::writeReceiptPdf(context, doc.IDCHIT, p.pdf, interaction)) {
      // At this point the document is already stored, so the message gives its IDCHIT and points
      // to receipt for a reprint.
      run.streams.err << "Documentul a fost memorat (IDCHIT " << doc.IDCHIT
                      << "); chitanta se poate lista din nou cu comanda receipt.\n";
      return Refused;
    }
  }
  // A non-empty notice makes the command end Refused even though the document was stored and
  // printed above.
  if (!doc.notice.isEmpty()) {
    run.streams.err << doc.notice << "\n";
    return Refused;
  }
  return Done;
}

Prepared preparePay(const Arguments& a) {
  Payment p;
  if (a.positional.size() < 2)
    return Prepared::refuse("Dati IDGOS-ul, data calcularii (ZZ.LL.AAAA) si sumele (Impozite:IDRES=SUMA ...).");
  // positiveId returns 0 for anything it cannot read, so 0 is the refusal signal.
  if ((p.idgos = positiveId(a.positional[0])) == 0) return Prepared::refuse("IDGOS neinteles: " + a.positional[0]);
  if (!(p.calcDate = parseDay(a.positional[1])).isValid())
    return Prepared::refuse("Data calcularii nu este de forma ZZ.LL.AAAA: " + a.positional[1]);
  for (const QString& text : a.positional.mid(2)) {
    collect::EnteredAmount amount;
    if (!parseAmount(text, amount))
      return Prepared::refuse("Suma neinteleasa (Impozite:IDRES=SUMA, Taxe:IDDAT=SUMA, Debite:IDDEB=SUMA): " + text);
    // The window has one ACHITAT cell per row: a second amount would silently replace the first.
    const bool repeated = std::any_of(p.amounts.cbegin(), p.amounts.cend(), [&](const collect::EnteredAmount& e) {
      return e.table == amount.table && e.id == amount.id;
    });
    if (repeated)
      return Prepared::refuse("Randul " + text.left(text.indexOf('=')) +
                              " are mai multe sume; dati o singura suma pe rand.");
    p.amounts.append(amount);
  }
  // Only the document type is uppercased; the number and the payer are kept as typed.
  if (a.has("--type")) p.choice.type = a.value("--type").toUpper();
  if (a.has("--number")) p.choice.number = a.value("--number");
  if (a.has("--payer")) p.choice.payer = a.value("--payer");
  // documentDate is set first and then checked for validity; without --doc-date it stays unset.
  if (a.has("--doc-date") && !(p.choice.documentDate = parseDay(a.value("--doc-date")))->isValid())
    return Prepared::refuse("Data documentului nu este de forma ZZ.LL.AAAA: " + a.value("--doc-date"));
  p.pdf = a.value("--pdf");
  return {{}, [p](Run& run) { return pay(run, p); }};
}

// A reprint needs exactly one IDCHIT and the --pdf target.
Prepared prepareReceipt(const Arguments& a) {
  if (a.positional.size() != 1 || !a.has("--pdf")) return Prepared::refuse("Dati IDCHIT-ul documentului si --pdf FISIER.");
  const std::int64_t idchit = positiveId(a.positional[0]);
  if (idchit == 0) return Prepared::refuse("IDCHIT neinteles: " + a.positional[0]);
  const QString pdf = a.value("--pdf");
  return {{}, [idchit, pdf](Run& run) {
            collect::PaymentContext context = paymentContext(run);
            StreamInteraction interaction(run.streams.err);
            // Both returns are cast to int so the lambda's return type is int.
            if (!collect::writeReceiptPdf(context, idchit, pdf, interaction)) return int(Refused);
            run.streams.out << "Chitanta\t" << idchit << "\t" << pdf << "\n";
            return int(Done);
          }};
}

Prepared prepareCancel(const Arguments& a) {
  // Anything other than exactly one positional argument gives 0 and is refused below.
  const std::int64_t idchit = a.positional.size() == 1 ? positiveId(a.positional[0]) : 0;
  if (idchit == 0) return Prepared::refuse("Dati IDCHIT-ul documentului de anulat.");
  return {{}, [idchit](Run& run) {
            collect::PaymentContext context = paymentContext(run);
            // The question "Anulati chitanta selectata ?" is answered by giving the command.
            StreamInteraction interaction(run.streams.err, Answer::Da);
            if (!collect::cancelDocument(context, idchit, interaction)) return int(Refused);
            // After the cancellation the document's Chitante rows are printed, so the result is
            // visible.
            printDocument(run, idchit);
            return int(Done);
          }};
}

}  // namespace

Command payCommand() {
  return {"pay",
          "IDGOS ZZ.LL.AAAA RAND=SUMA...",
          {{"--type", "CHITANTA|VIRAMENT", "felul documentului (implicit primul din lista ferestrei Operare)"},
           {"--number", "N", "numarul documentului (implicit cel propus)"},
           {"--doc-date", "ZZ.LL.AAAA", "data documentului (implicit data calcularii)"},
           {"--payer", "TEXT", "platitorul (implicit contribuabilul)"},
           {"--pdf", "FISIER", "chitanta scrisa ca PDF"}},
          "Opereaza sumele ca si cum casierul le-ar fi scris in coloana ACHITA a ferestrei de incasari\n"
          "(RAND: Impozite:IDRES, Taxe:IDDAT sau Debite:IDDEB) si ar fi confirmat fereastra Operare;\n"
          "tipareste randurile memorate in Chitante. Cu --pdf, chitanta este scrisa in acel fisier.",
          UserLevel::Cashier,
          "opereze incasari",
          preparePay};
}

Command receiptCommand() {
  return {"receipt",
          "IDCHIT",
          {{"--pdf", "FISIER", "fisierul PDF scris", Option::Required}},
          "Scrie din nou chitanta documentului, ca PDF.",
          UserLevel::Cashier,
          "listeze chitante",
          prepareReceipt};
}

Command cancelCommand() {
  return {"cancel",
          "IDCHIT",
          {},
          "Anuleaza documentul, cu regulile istoricului de chitante; tipareste randurile lui.",
          UserLevel::Cashier,
          "anuleze chitante",
          prepareCancel};
}

}  // namespace dajdor::cli
