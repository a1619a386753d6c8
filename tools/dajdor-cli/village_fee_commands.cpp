// add-tax and fixed-quantity: the register's two operations for a whole
// village, unattended: no question, the closing message printed.
#include "cli.h"

#include "register/fines.h"
#include "register/village_fees.h"
#include "store/lists.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"

#include <QRegularExpression>

namespace dajdor::cli {
namespace {

// The value or quantity as the dialog's input takes it: up to six digits, no sign.
bool parseWhole(const QString& text, Currency& out) {
  // The text must be one to six digits, optionally followed by a point or comma and one to four
  // digits, and parsePlain must also accept it. "123456,5" passes the pattern; "-3" and "1234567"
  // do not.
  static const QRegularExpression shape(QStringLiteral("^\\d{1,6}([.,]\\d{1,4})?$"));
  return shape.match(text).hasMatch() && Currency::parsePlain(text, out);
}

// The village's operation as the checked user, once the village is known, with
// the value or quantity read; its closing message, or nothing when it refused.
using VillageOperation = std::function<std::optional<QString>(Run&, const reg::VillageRun&, const Currency&)>;

// Holds the checks both village commands share; the village itself is checked only when the action
// runs, because that needs the database. Positional arguments, a missing option and an ill-formed
// number are refused before anything runs.
Prepared prepareForVillage(const Arguments& a, const QString& numberOption, const VillageOperation& operation) {
  if (!a.positional.isEmpty()) return Prepared::refuse("Argument neinteles: " + a.positional.front());
  if (!a.has("--village") || !a.has("--tax") || !a.has(numberOption))
    return Prepared::refuse("Lipsesc --village, --tax sau " + numberOption + ".");
  Currency number;
  if (!parseWhole(a.value(numberOption), number))
    return Prepared::refuse(numberOption + " trebuie sa fie un numar pozitiv de cel mult 6 cifre.");
  const QString village = a.value("--village");
  return {{}, [village, number, operation](Run& run) {
            if (!FillVillageList(run.db(), run.dir).contains(village)) {
              run.streams.err << "Localitatea " << village
                              << " nu este in lista localitatilor; nu a fost modificat nimic.\n";
              return int(Refused);
            }
            SettingsFile settings(sql::tablePath(run.dir, SettingsFile::kFileName));
            // Questions and messages from the operation go to stderr, so stdout carries only the
            // closing message.
            StreamInteraction ui(run.streams.err);
            const std::optional<QString> closing =
                operation(run, reg::VillageRun{run.db(), run.dir, settings, ui, kWorkYear, true}, number);
            // An empty result means the operation refused, and nothing is printed on stdout.
            if (!closing) return int(Refused);
            // Carriage returns become spaces, so "a\r\nb" prints as "a \nb".
            run.streams.out << QString(*closing).replace('\r', ' ') << "\n";
            return int(Done);
          }};
}

Prepared prepareAddTax(const Arguments& a) {
  // The value reaches AddTaxToVillage as the option's raw text; the Currency parsed by
  // prepareForVillage only confirms its shape and is ignored here.
  const reg::VillageTax tax{a.value("--village"), a.value("--tax"), a.value("--value"), a.has("--only-with-houses")};
  return prepareForVillage(a, "--value", [tax](Run& run, const reg::VillageRun& village, const Currency&) {
    // The tax must be one of the T-type taxes read from the database, not from a fixed list.
    if (!reg::villageTaxes(run.db(), run.dir).contains(tax.tax)) {
      run.streams.err << "Taxa " << tax.tax << " nu este o taxa (tip T) a nomenclatorului de coduri de clasificare.\n";
      return std::optional<QString>();
    }
    return reg::AddTaxToVillage(village, tax);
  });
}

Prepared prepareFixedQuantity(const Arguments& a) {
  const QString village = a.value("--village"), tax = a.value("--tax");
  return prepareForVillage(a, "--quantity", [=](Run& run, const reg::VillageRun& villageRun, const Currency& quantity) {
    // Checked against a fixed list, which is also printed in the refusal.
    if (!reg::fixedQuantityTaxes().contains(tax)) {
      run.streams.err << "Taxa " << tax << " nu este una din: " << reg::fixedQuantityTaxes().join(", ") << ".\n";
      return std::optional<QString>();
    }
    // Unlike add-tax, this command passes on the parsed quantity, not the raw text.
    return reg::SetVillageQuantity(villageRun, {village, tax, quantity});
  });
}

}  // namespace

Command addTaxCommand() {
  return {"add-tax",
          "",
          {{"--village", "SAT", "satul", Option::Required},
           {"--tax", "TAXA", "taxa (tip T din nomenclator)", Option::Required},
           {"--value", "LEI", "valoarea, cel mult 6 cifre", Option::Required},
           {"--only-with-houses", "", "doar contribuabilii cu cladiri"}},
          "Adauga taxa (tip T din nomenclator), datata 1 ianuarie, la toti contribuabilii satului care au\n"
          "pagina de cladiri (cu --only-with-houses doar celor cu cladiri), intr-o singura tranzactie.",
          UserLevel::Operator,
          "adauge taxe",
          prepareAddTax};
}

Command fixedQuantityCommand() {
  return {"fixed-quantity",
          "",
          {{"--village", "SAT", "satul", Option::Required},
           {"--tax", "TAXA", "Concesionari, Iluminat, Salubritate, PSI, Paza sau Vehicule lente", Option::Required},
           {"--quantity", "N", "cantitatea, cel mult 6 cifre", Option::Required}},
          "Pune cantitatea N la taxa TAXA (Concesionari, Iluminat, Salubritate, PSI, Paza, Vehicule lente)\n"
          "din Alte taxe pentru toti contribuabilii satului. Ambele: nivel 0 sau 1; tiparesc mesajul final.",
          UserLevel::Operator,
          "stabileasca taxe",
          prepareFixedQuantity};
}

}  // namespace dajdor::cli
