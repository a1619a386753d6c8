// listing NAME --out FILE.xlsx | --pdf FILE.pdf [selection options]: one listing of "Liste si
// Formulare", from the catalogue, with the selection its dialog would take.
// The tables are only read; the template's copy lives in the scratch folder.
#include "cli.h"

#include "reports/listing_run.h"
#include "store/clock.h"
#include "store/files.h"
#include "store/text_rules.h"
#include "store/version.h"

namespace dajdor::cli {
namespace {

using reports::Listing;
using reports::ListingSelection;

// Refuses before any table is read when OutputFileName returns an empty name. On success it prints
// three lines: the title, "Fisier" with the file actually written (which can differ from out), and
// the row count that produceListing returned.
int listing(Run& run, const Listing& chosen, const ListingSelection& selection, const QString& out, bool pdf) {
  StreamInteraction interaction(run.streams.err);
  const QString file = OutputFileName(out);
  if (file.isEmpty()) {
    run.streams.err << "Fisierul " << out << " este deschis si nu mai este niciun nume liber langa el.\n";
    return Refused;
  }
  // The listing's own date comes from Clock at run time. Any date presets were already filled in
  // by readSelection when the command was prepared.
  const reports::ListingContext context{run.db(), run.dir, run.settingsCopy(), Clock().today()};
  const reports::ListingFiles files{file, run.scratch(), pdf};
  // An empty result means the listing was refused; its reasons have already gone to stderr through
  // the interaction, so only the exit code is set here.
  const auto rows = reports::produceListing(chosen, context, selection, files, interaction);
  if (!rows) return Refused;
  run.streams.out << chosen.title << "\n"
                  << "Fisier\t" << file << "\n"
                  << "Randuri: " << *rows << "\n";
  return Done;
}

// A role of the range: at most 6 digits, as the dialog's input takes it.
std::optional<int> roleBound(const Arguments& a, const QString& option) {
  // An absent option counts as 0, so leaving out both bounds gives the range 0 to 0, which the
  // help describes as all roles.
  if (!a.has(option)) return 0;
  const QString text = a.value(option).trimmed();
  bool ok = false;
  const int value = text.toInt(&ok);
  // The size check is on the trimmed text, so "1234567" is refused even though it parses. "-3"
  // parses but is refused as negative, and "abc" fails toInt.
  if (!ok || value < 0 || text.size() > 6) return std::nullopt;
  return value;
}

// Fills s in a fixed order and returns the first problem found as a message. An empty string means
// the selection was accepted. Later checks rely on fields set earlier, e.g. the period check on
// from/to and the presets on the dialog kind.
QString readSelection(const Arguments& a, const Listing& chosen, ListingSelection& s) {
  s.village = CleanSpaces(a.value("--village"));
  const auto from = roleBound(a, "--from-role"), to = roleBound(a, "--to-role");
  if (!from || !to) return "Rolurile intervalului sunt numere de cel mult 6 cifre.";
  s.fromRole = *from;
  s.toRole = *to;
  // Runs only after both bounds are stored, because the range rules look at village and roles
  // together.
  if (const QString problem = reports::rangeProblem(s); !problem.isEmpty()) return problem;
  if (a.has("--person")) {
    // The text is uppercased before chosenPersonType sees it, so "fizica" is accepted; an empty
    // chosenPersonType means the value was not recognised.
    s.personType = a.value("--person").trimmed().toUpper();
    if (s.chosenPersonType().isEmpty()) return "--person este FIZICA sau JURIDICA.";
  }
  s.checked = a.has("--checked");
  s.onlyWithBalance = a.has("--only-with-balance");
  s.group = CleanSpaces(a.value("--group"));
  s.withCredits = a.has("--with-credits");
  s.withNoDebts = a.has("--with-no-debts");
  // Only Bordereau listings read --type; for every other listing bordereauType stays empty.
  if (chosen.dialog == reports::SelectionDialog::Bordereau) {
    s.bordereauType = a.value("--type").trimmed().toUpper();
    if (s.bordereauType != "BD" && s.bordereauType != "BS") return "Lista " + chosen.name + " cere --type BD sau BS.";
  }
  s.bordereauNumber = a.value("--number").trimmed();
  // --number is optional; when it is given, it must pass roleNumber.
  if (!s.bordereauNumber.isEmpty() && !reports::roleNumber(s.bordereauNumber)) return "--number este numarul borderoului.";
  if (chosen.dialog == reports::SelectionDialog::Group && s.group.isEmpty()) return "Lista " + chosen.name + " cere --group.";
  // Each option is paired with a pointer to its field so that one loop parses all three. Options
  // that were not given leave their date invalid, which later steps treat as unset.
  for (const auto& [option, day] : {std::pair{"--date", &s.date}, {"--from", &s.from}, {"--to", &s.to}}) {
    if (!a.has(option)) continue;
    *day = parseDay(a.value(option));
    if (!day->isValid()) return QStringLiteral("%1 nu este de forma ZZ.LL.AAAA.").arg(option);
  }
  const bool needsPeriod =
      chosen.dialog == reports::SelectionDialog::Period || chosen.dialog == reports::SelectionDialog::Bordereau;
  // Period and Bordereau listings need both ends of the period; other listings take a period only
  // if one is given.
  if (needsPeriod && (!s.from.isValid() || !s.to.isValid()))
    return "Lista " + chosen.name + " cere perioada: --from ZZ.LL.AAAA --to ZZ.LL.AAAA.";
  // Equal dates form a one-day period and pass; only an end date before the start is refused.
  if (s.from.isValid() && s.to.isValid() && s.to < s.from) return "Perioada incorecta!";
  // The dialogs' presets: TFAlegeROL 31 December of the work year, TAddListDeInc
  // today; a listing without a dialog dates itself today.
  if (!s.date.isValid() && chosen.dialog == reports::SelectionDialog::Roles) s.date = QDate(kWorkYear, 12, 31);
  // Here today is read while the command is prepared, not when it runs.
  if (!s.date.isValid() && chosen.dialog == reports::SelectionDialog::CollectionList) s.date = Clock().today();
  return {};
}

Prepared prepare(const Arguments& a) {
  // Comparing the two has() results refuses both "neither option" and "both options" in one test.
  if (a.positional.size() != 1 || a.has("--out") == a.has("--pdf"))
    return Prepared::refuse("Dati numele listei si --out FISIER.xlsx (sau --pdf FISIER.pdf).");
  const Listing* chosen = reports::findListing(a.positional[0]);
  if (!chosen) return Prepared::refuse("Lista necunoscuta: " + a.positional[0]);
  const bool pdf = a.has("--pdf");
  // PDF output is allowed only for listings marked printable; the others can only be written as a
  // workbook.
  if (pdf && !chosen->printable) return Prepared::refuse("Lista " + chosen->name + " nu se tipareste; dati --out FISIER.xlsx.");
  ListingSelection selection;
  if (const QString problem = readSelection(a, *chosen, selection); !problem.isEmpty()) return Prepared::refuse(problem);
  const QString out = a.value(pdf ? "--pdf" : "--out");
  // The run lambda keeps the catalogue entry's pointer and copies of the selection, the path and
  // the format flag, so nothing is read from the arguments at run time.
  return {{}, [=](Run& run) { return listing(run, *chosen, selection, out, pdf); }};
}

// "NUME: a, b, ..." broken into lines of the help's width.
QString namesText() {
  // Wraps greedily: an item joins the current line unless the line, a space and the item would
  // pass 100 characters, in which case it starts a new line. Every name ends in a comma except the
  // last, which ends in a period; e.g. "NUME:" (5) plus " a," gives 8.
  QStringList lines{"NUME:"};
  const QStringList names = reports::listingNames();
  for (qsizetype n = 0; n < names.size(); ++n) {
    const QString item = names[n] + (n + 1 < names.size() ? "," : ".");
    if (lines.last().size() + 1 + item.size() > 100) lines.append(item);
    else lines.last() += " " + item;
  }
  return lines.join('\n');
}

}  // namespace

Command listingCommand() {
  // The help text calls namesText when the command is built, so it always lists the catalogue as
  // it is at that moment.
  return {"listing",
          "NUME",
          {{"--village", "SAT", "doar localitatea data"},
           {"--from-role", "N", "incepand cu numarul de ROL (0 si 0: toate)"},
           {"--to-role", "N", "pana la numarul de ROL"},
           {"--person", "FIZICA|JURIDICA", "doar acest tip de persoana"},
           {"--checked", "", "bifeaza caseta dialogului"},
           {"--date", "ZZ.LL.AAAA", "data calcularii (implicit ca in dialogul listei: 31.12 a anului de lucru sau azi)"},
           {"--from", "ZZ.LL.AAAA", "inceputul perioadei"},
           {"--to", "ZZ.LL.AAAA", "sfarsitul perioadei"},
           {"--group", "GRUPA", "grupa (amenda sau taxa) listata"},
           {"--only-with-balance", "", "doar rolurile cu sold"},
           {"--with-credits", "", "include si plusurile"},
           {"--with-no-debts", "", "include si gospodariile fara debite"},
           {"--type", "BD|BS", "borderou de debite sau de scaderi"},
           {"--number", "N", "numarul borderoului (fara: borderoul fara numar)"},
           {"--out", "FISIER.xlsx", "registrul scris (altul langa el daca este deschis)"},
           {"--pdf", "FISIER.pdf", "forma tiparita, pentru listele care se tiparesc"}},
          "Scrie o lista din \"Liste si Formulare\" intr-un registru de calcul (sau tiparita, in PDF); tabelele nu se\n"
          "modifica.\n" +
              namesText() + "\n"
          "Ultima linie: Randuri: N, numarul randurilor de date scrise.",
          UserLevel::Cashier,
          "listeze rapoarte",
          prepare};
}

}  // namespace dajdor::cli
