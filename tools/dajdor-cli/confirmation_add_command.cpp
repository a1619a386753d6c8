// confirmation-add ...: a confirmation of received debts added as "Adauga
// Confirmare" adds it, the taxpayer chosen by village and role.
#include "enforcement_run.h"

#include "enforce/confirmations.h"
#include "store/table_names.h"

#include <variant>

namespace dajdor::cli {
namespace {

// The group and person kind are kept as text and turned into the classification only inside the
// run, because the lookup needs the database.
struct Request {
  enforce::ConfirmationEntry entry;
  QString group;
  bool legalPerson = false;
};

// The classification is looked up from the directory's items at run time. AddConfirmation returns
// either a Problem, reported with its field and exit 1, or the new Confirmation, whose stored
// CONFIRM row is reread by IDCONF and printed.
int add(Run& run, Request r) {
  EnforcementRun e(run);
  r.entry.classification =
      enforce::findClassification(enforce::classificationItems(run.db(), run.dir), r.group, r.legalPerson);
  const auto added = enforce::AddConfirmation(e.context(), r.entry, e.interaction());
  if (const auto* refused = std::get_if<collect::Problem>(&added)) {
    e.interaction().problem(refused->text, refused->field);
    return Refused;
  }
  printStoredRows(run, tables::Confirm, "IDCONF", std::get<enforce::Confirmation>(added).IDCONF);
  return Done;
}

// Refuses any positional argument, then checks the presence of each required option in the listed
// order and reports the first one missing.
Prepared prepare(const Arguments& a) {
  if (!a.positional.isEmpty()) return Prepared::refuse("Comanda nu are argumente: " + a.positional.join(' '));
  for (const char* option : {"--village", "--role", "--amount", "--date", "--bordereau-number", "--bordereau-date",
                             "--group", "--person", "--addressee", "--letter-number", "--letter-date"})
    if (!a.has(option)) return Prepared::refuse(QStringLiteral("Lipseste %1.").arg(option));
  Request r;
  enforce::ConfirmationEntry& e = r.entry;
  e.village = a.value("--village");
  e.role = a.value("--role");
  // Each number must convert completely, so "12a" fails; one message covers all three numbers. Any
  // sign is accepted here.
  bool amount = false, bordereau = false, letter = false;
  e.amount = a.value("--amount").toLongLong(&amount);
  e.bordereauNumber = a.value("--bordereau-number").toLongLong(&bordereau);
  e.letterNumber = a.value("--letter-number").toLongLong(&letter);
  if (!amount || !bordereau || !letter)
    return Prepared::refuse("--amount, --bordereau-number si --letter-number sunt numere intregi.");
  // parseDay returns an invalid date for anything not in DD.MM.YYYY, and one message covers all
  // three dates.
  e.date = parseDay(a.value("--date"));
  e.bordereauDate = parseDay(a.value("--bordereau-date"));
  e.letterDate = parseDay(a.value("--letter-date"));
  if (!e.date.isValid() || !e.bordereauDate.isValid() || !e.letterDate.isValid())
    return Prepared::refuse("Datele nu sunt de forma ZZ.LL.AAAA.");
  const QString person = a.value("--person");
  // Only uppercase "PF" and "PJ" are accepted.
  if (person != "PF" && person != "PJ") return Prepared::refuse("--person este PF sau PJ.");
  r.legalPerson = person == "PJ";
  r.group = a.value("--group");
  e.addresseeName = a.value("--addressee");
  // The two optional addressee fields are empty strings when their options are absent.
  e.addresseeAddress = a.value("--addressee-address");
  e.addresseeLocality = a.value("--addressee-locality");
  // The request is copied into the work, so it outlives the Arguments it was read from.
  return {{}, [r](Run& run) { return add(run, r); }};
}

}  // namespace

Command confirmationAddCommand() {
  return {"confirmation-add",
          "",
          {{"--village", "SAT", "satul contribuabilului", Option::Required},
           {"--role", "ROL", "rolul contribuabilului in acel sat", Option::Required},
           {"--amount", "N", "suma, lei", Option::Required},
           {"--date", "ZZ.LL.AAAA", "data confirmarii", Option::Required},
           {"--bordereau-number", "N", "numarul borderoului", Option::Required},
           {"--bordereau-date", "ZZ.LL.AAAA", "data borderoului", Option::Required},
           {"--group", "GRUPA", "grupa de impozit din nomenclatorul de coduri", Option::Required},
           {"--person", "PF|PJ", "codul pentru persoane fizice sau juridice", Option::Required},
           {"--addressee", "TEXT", "numele destinatarului", Option::Required},
           {"--addressee-address", "TEXT", "adresa destinatarului"},
           {"--addressee-locality", "TEXT", "localitatea destinatarului"},
           {"--letter-number", "N", "numarul adresei de inaintare", Option::Required},
           {"--letter-date", "ZZ.LL.AAAA", "data adresei de inaintare", Option::Required}},
          "Adauga o Confirmare de primire debit cu urmatorul numar (CONFNR) si tipareste randul memorat\n"
          "in CONFIRM (campuri separate prin tab).",
          UserLevel::Cashier,
          "adauge confirmari de debite",
          prepare};
}

}  // namespace dajdor::cli
