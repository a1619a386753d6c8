// cash-register DD.MM.YYYY --out FILE [--cashier NAME]: the day's cash register
// workbook, as "Listeaza Registru de casa" writes it, and the day's balances.
#include "cash/cash_listings.h"
#include "cash/cash_register.h"
#include "cash_template.h"
#include "cli.h"
#include "store/text_rules.h"

namespace dajdor::cli {
namespace {

// Loads the whole register, then takes the given day's view for one cashier or, with an empty
// name, for all. The workbook and the printed balances both come from that view.
int cashRegister(Run& run, const QDate& day, const QString& out, const QString& cashier) {
  const admin::Rates& rates = run.settingsCopy();
  cash::CashRegister cashRegister(run.db(), run.dir);
  cashRegister.load();
  const cash::CashDay view = cashRegister.Filtru(day, cashier);
  const QString model = cashTemplate(run.dir, cash::kRegisterTemplate, "REGCASA", run.scratch());
  StreamInteraction interaction(run.streams.err);
  TemplateExport xls(interaction);
  // The conditions short-circuit: saveAs is tried only if the workbook was filled, and either
  // failure gives the same message and Refused.
  if (!cash::writeRegisterWorkbook(xls, model, {rates.text("PrimariaLab"), rates.text("ContabilLab")}, day, cashier,
                                   view) ||
      !xls.saveAs(out)) {
    run.streams.err << "Registrul de casa nu a fost scris.\n";
    return Refused;
  }
  // The summary is printed only after the file was saved; the cashier part is left out when no
  // cashier was given.
  run.streams.out << "Registru de casa " << day.toString("dd.MM.yyyy")
                  << (cashier.isEmpty() ? QString() : ", casier " + cashier) << "\n"
                  << "Sold precedent\t" << view.previousBalance << "\n"
                  << "Operatiuni\t" << view.rows.size() << "\n"
                  << "Total incasat\t" << view.totalReceived << "\n"
                  << "Total platit\t" << view.totalPaid << "\n"
                  << "De reportat\t" << view.carriedForward() << "\n"
                  << "Fisier\t" << out << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  // A day and --out are required; --cashier is optional and its value is cleaned of spaces as
  // login names are.
  if (a.positional.size() != 1 || !a.has("--out"))
    return Prepared::refuse("Dati ziua registrului (ZZ.LL.AAAA) si --out FISIER.xlsx.");
  const QDate day = parseDay(a.positional[0]);
  if (!day.isValid()) return Prepared::refuse("Ziua nu este de forma ZZ.LL.AAAA: " + a.positional[0]);
  const QString out = a.value("--out"), cashier = CleanSpaces(a.value("--cashier"));
  // The values are copied into the work, which runs later.
  return {{}, [=](Run& run) { return cashRegister(run, day, out, cashier); }};
}

}  // namespace

Command cashRegisterCommand() {
  return {"cash-register",
          "ZZ.LL.AAAA",
          {{"--out", "FISIER.xlsx", "registrul scris", Option::Required},
           {"--cashier", "NUME", "doar soldurile si randurile acestui casier"}},
          "Scrie registrul de casa al zilei (modelul RegCasa.xlsx al directorului, altfel cel din program),\n"
          "pentru toti casierii sau doar pentru cel dat; tipareste soldurile zilei.",
          UserLevel::Cashier,
          "vada registrul de casa",
          prepare};
}

}  // namespace dajdor::cli
