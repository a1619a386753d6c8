// payments-list DD.MM.YYYY DD.MM.YYYY --out FILE [--cashier NAME]: the
// hand-entered payments of the period, as "Lista plati" writes them.
#include "cash/cash_listings.h"
#include "cash_template.h"
#include "cli.h"
#include "store/text_rules.h"

namespace dajdor::cli {
namespace {

int paymentsList(Run& run, const QDate& first, const QDate& last, const QString& out, const QString& cashier) {
  // The ListPlat template is copied into the scratch folder. The workbook is then filled for the
  // period, the optional cashier and the admitted user.
  const QString model = cashTemplate(run.dir, cash::kPaymentsTemplate, "LISTPLAT", run.scratch());
  StreamInteraction interaction(run.streams.err);
  TemplateExport xls(interaction);
  // saveAs runs only if the workbook was filled, and either failure gives the same message.
  if (!cash::writePaymentsWorkbook(xls, model, run.db(), run.dir, first, last, cashier, run.user) || !xls.saveAs(out)) {
    run.streams.err << "Lista platilor nu a fost scrisa.\n";
    return Refused;
  }
  // The period is echoed in the same DD.MM.YYYY form that the arguments use.
  run.streams.out << "Lista platilor " << first.toString("dd.MM.yyyy") << " - " << last.toString("dd.MM.yyyy") << "\n"
                  << "Fisier\t" << out << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  // Exactly two positional dates and --out are required.
  if (a.positional.size() != 2 || !a.has("--out"))
    return Prepared::refuse("Dati perioada (ZZ.LL.AAAA ZZ.LL.AAAA) si --out FISIER.xlsx.");
  const QDate first = parseDay(a.positional[0]), last = parseDay(a.positional[1]);
  if (!first.isValid() || !last.isValid()) return Prepared::refuse("Datele perioadei nu sunt de forma ZZ.LL.AAAA.");
  // A one-day period (equal dates) is accepted.
  if (last < first) return Prepared::refuse("Perioada incorecta!");
  // The cashier name is cleaned of extra spaces; it is empty when --cashier is not given.
  const QString out = a.value("--out"), cashier = CleanSpaces(a.value("--cashier"));
  return {{}, [=](Run& run) { return paymentsList(run, first, last, out, cashier); }};
}

}  // namespace

Command paymentsListCommand() {
  return {"payments-list",
          "ZZ.LL.AAAA ZZ.LL.AAAA",
          {{"--out", "FISIER.xlsx", "lista scrisa", Option::Required},
           {"--cashier", "NUME", "doar platile acestui casier"}},
          "Scrie lista platilor introduse in registrul de casa in perioada data (modelul ListPlat.xlsx);\n"
          "un casier isi vede doar platile sale.",
          UserLevel::Cashier,
          "vada lista platilor",
          prepare};
}

}  // namespace dajdor::cli
