// centraliser KIND DD.MM.YYYY DD.MM.YYYY --out FILE [--cashier NAME]
// [--with-transfers]: one of the period's collection centralisers, written to a
// new workbook; nothing is written to the data directory.
#include "cash/centraliser_report.h"
#include "cli.h"
#include "store/text_rules.h"

#include <QFile>

namespace dajdor::cli {
namespace {

using cash::Centraliser;

// Pairs a KIND word of the command line with the report it selects.
struct Kind {
  QString name;
  Centraliser report;
};

// Built once on first use; the seven names are the ones the help text lists.
const QList<Kind>& kinds() {
  static const QList<Kind> table{
      {"by-account-name", Centraliser::ByAccountName},       {"by-account-number", Centraliser::ByAccountNumber},
      {"by-cashier", Centraliser::ByCashier},                {"accounts-cashiers", Centraliser::AccountsCashiers},
      {"accounts-totals", Centraliser::AccountsTotals},      {"arrears-collected", Centraliser::ArrearsCollected},
      {"compensations", Centraliser::Compensations},
  };
  return table;
}

// Exact, case-sensitive match. The pointer returned points into the static table, so it stays
// valid when the work runs later.
const Kind* findKind(const QString& name) {
  for (const Kind& kind : kinds())
    if (kind.name == name) return &kind;
  return nullptr;
}

int centraliser(Run& run, const Kind& kind, const cash::CentraliserPeriod& period, const QString& out) {
  const admin::Rates& rates = run.settingsCopy();
  // The cashier shown is the one the report is restricted to, given the report, the logged-in user
  // and the requested cashier; with none, the cashier part is omitted.
  const QString cashier = cash::cashierRestriction(kind.report, run.user, period.cashier);
  const int rows = cash::writeCentraliser(run.db(), run.dir, run.user,
                                          {kind.report, period, rates.text("PrimariaLab"), rates.text("ContabilLab")},
                                          QFile::encodeName(out).toStdString());
  run.streams.out << "Centralizator " << kind.name << " " << cash::periodText(period.first, period.last)
                  << (cashier.isEmpty() ? QString() : ", casier " + cashier) << "\n"
                  << "Fisier\t" << out << "\n"
                  << "Randuri: " << rows << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  if (a.positional.size() != 3 || !a.has("--out"))
    return Prepared::refuse("Dati felul centralizatorului, perioada (ZZ.LL.AAAA ZZ.LL.AAAA) si --out FISIER.xlsx.");
  const Kind* kind = findKind(a.positional[0]);
  if (!kind) return Prepared::refuse("Centralizator necunoscut: " + a.positional[0]);
  // Both dates are parsed before either is checked, and the message does not say which one failed.
  const QDate first = parseDay(a.positional[1]), last = parseDay(a.positional[2]);
  if (!first.isValid() || !last.isValid()) return Prepared::refuse("Datele perioadei nu sunt de forma ZZ.LL.AAAA.");
  // A period of one day passes, since first equal to last is not refused.
  if (last < first) return Prepared::refuse("Perioada incorecta!");
  // --with-transfers is a flag: only its presence is read.
  const cash::CentraliserPeriod period{first, last, CleanSpaces(a.value("--cashier")), a.has("--with-transfers")};
  const QString out = a.value("--out");
  return {{}, [=](Run& run) { return centraliser(run, *kind, period, out); }};
}

}  // namespace

Command centraliserCommand() {
  return {"centraliser",
          "FEL ZZ.LL.AAAA ZZ.LL.AAAA",
          {{"--out", "FISIER.xlsx", "centralizatorul scris", Option::Required},
           {"--cashier", "NUME", "doar documentele acestui casier"},
           {"--with-transfers", "", "inclusiv platile prin virament"}},
          "Scrie un centralizator al incasarilor din perioada data intr-un registru nou. FEL: by-account-name,\n"
          "by-account-number, by-cashier, accounts-cashiers, accounts-totals, arrears-collected, compensations.\n"
          "Un casier isi vede doar documentele sale; ultima linie: Randuri: N.",
          UserLevel::Cashier,
          "vada centralizatoarele",
          prepare};
}

}  // namespace dajdor::cli
