// balance IDGOS DD.MM.YYYY: the three work tables of the collections window as
// computed at that date.
#include "cli.h"

#include "collect/balance.h"
#include "collect/collection_sheet.h"
#include "collect/taxpayer_header.h"
#include "store/sql_helpers.h"
#include "store/version.h"

namespace dajdor::cli {
namespace {

// Settings come from the run's copy, and a missing taxpayer is Refused with a message. The balance
// is built in work tables under the scratch directory, which are then read back and printed.
int balance(Run& run, std::int64_t idgos, const QDate& calcDate) {
  const admin::Rates& rates = run.settingsCopy();
  const auto taxpayer = collect::readTaxpayerHeader(run.db(), run.dir, idgos);
  if (!taxpayer) {
    run.streams.err << QStringLiteral("Nu exista contribuabilul cu IDGOS %1.").arg(idgos) << "\n";
    return Refused;
  }
  collect::CollectionSheet sheet({run.db(), run.dir, rates, kWorkYear}, run.scratch());
  // Whether penalties are waived depends on the settings and the taxpayer's NOTAX; the taxpayer's
  // kind is passed from the header.
  sheet.BuildBalance(collect::penaltiesWaived(rates, taxpayer->NOTAX), calcDate, taxpayer->naturalPerson(), idgos);
  // The three tables are printed in this order, each as its name, its rows and an empty line,
  // before the total.
  for (collect::WorkTable t : {collect::WorkTable::Taxes, collect::WorkTable::OtherTaxes, collect::WorkTable::Debits}) {
    QStringList names;
    // Columns are selected by the layout's field names, so the printed columns and their order
    // follow the layout.
    for (const schema::Field& f : collect::workTableLayout(t).fields) names.append(f.name);
    run.streams.out << collect::workTableName(t) << "\n";
    const auto rows = sql::query(sheet.workTables().database(),
                                 "SELECT " + names.join(", ") + " FROM " + sql::table(sheet.workTables().path(t)));
    printRows(*rows, run.streams.out);
    run.streams.out << "\n";
  }
  run.streams.out << "Total datorie\t" << sheet.balance().total << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  // Everything is checked before the work runs: "abc" or "0" as IDGOS and a date such as
  // 31.02.2014 are refused with a message.
  if (a.positional.size() != 2) return Prepared::refuse("Dati IDGOS-ul contribuabilului si data calcularii (ZZ.LL.AAAA).");
  const std::int64_t idgos = positiveId(a.positional[0]);
  if (idgos == 0) return Prepared::refuse("IDGOS neinteles: " + a.positional[0]);
  const QDate calcDate = parseDay(a.positional[1]);
  if (!calcDate.isValid()) return Prepared::refuse("Data calcularii nu este de forma ZZ.LL.AAAA: " + a.positional[1]);
  return {{}, [idgos, calcDate](Run& run) { return balance(run, idgos, calcDate); }};
}

}  // namespace

Command balanceCommand() {
  return {"balance",
          "IDGOS ZZ.LL.AAAA",
          {},
          "Tipareste ce datoreaza contribuabilul la data data: tabelele Impozite, Taxe si Debite ale\n"
          "ferestrei de incasari (campuri separate prin tab) si randul Total datorie. Nu scrie nimic.",
          UserLevel::Cashier,
          "vada situatia",
          prepare};
}

}  // namespace dajdor::cli
