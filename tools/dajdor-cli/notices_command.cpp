// notices --village V [--from-role N --to-role N] --date D --number N
// --reg-date D
// --out FILE.rtf: the notices of payment of a village, written from the data
// directory's "Instiintare.rtf", as "Instiintari de plata" writes them.
#include "cli.h"

#include "collect/selection_rules.h"
#include "enforce/notice_document.h"
#include "report/receipt.h"

namespace dajdor::cli {
namespace {

int notices(Run& run, const enforce::NoticeRun& request, const QString& out) {
  StreamInteraction interaction(run.streams.err);
  // The document is the one asked for and is not handed to a desktop.
  enforce::TRTFReplace document([](const QString&) { return true; });
  document.setRTFDest(out);
  // An empty result means nothing usable was written; the messages went through the interaction.
  const auto written = enforce::ProduceNotices(document, interaction, run.db(), run.dir,
                                               report::TownHall::fromRates(run.settingsCopy()), request);
  if (!written) return Refused;
  // One tab-separated line per notice, followed by the count line that the help text describes.
  for (const enforce::NoticeWritten& n : *written)
    run.streams.out << n.ROL << "\t" << n.IDGOS << "\t" << n.number << "\t" << n.total << "\n";
  run.streams.out << "Instiintari: " << written->size() << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  // The first missing required option is the one named in the refusal.
  for (const char* option : {"--village", "--date", "--number", "--reg-date", "--out"})
    if (!a.has(option)) return Prepared::refuse(QStringLiteral("Lipseste %1.").arg(option));
  enforce::NoticeRun request;
  request.village = a.value("--village").trimmed();
  // The defaults "0" and "1" are the help's whole-village range; both bounds stay as text and are
  // parsed by wholeNumber below.
  request.fromRole = a.has("--from-role") ? a.value("--from-role") : "0";
  request.toRole = a.has("--to-role") ? a.value("--to-role") : "1";
  const auto from = enforce::wholeNumber(request.fromRole), to = enforce::wholeNumber(request.toRole);
  if (!from || !to) return Prepared::refuse("Rolurile intervalului trebuie sa fie numere.");
  // The range check sees the village and both bounds; a returned problem carries its own message.
  if (const auto problem = collect::reportRangeProblem(request.village, *from, *to))
    return Prepared::refuse(problem->text);
  request.atDate = parseDay(a.value("--date"));
  request.registrationDate = parseDay(a.value("--reg-date"));
  if (!request.atDate.isValid() || !request.registrationDate.isValid())
    return Prepared::refuse("Datele nu sunt de forma ZZ.LL.AAAA.");
  const auto number = enforce::wholeNumber(a.value("--number"));
  // Zero is accepted as the first notice number; negatives and non-numbers are refused.
  if (!number || *number < 0)
    return Prepared::refuse("Numarul primei instiintari nu este un numar: " + a.value("--number"));
  request.firstNumber = *number;
  const QString out = a.value("--out");
  return {{}, [=](Run& run) { return notices(run, request, out); }};
}

}  // namespace

Command noticesCommand() {
  return {"notices",
          "",
          {{"--village", "SAT", "localitatea", Option::Required},
           {"--from-role", "N", "primul rol (0 si 1: tot satul)"},
           {"--to-role", "N", "ultimul rol"},
           {"--date", "ZZ.LL.AAAA", "situatia se calculeaza la aceasta data", Option::Required},
           {"--number", "N", "numarul primei instiintari", Option::Required},
           {"--reg-date", "ZZ.LL.AAAA", "data inregistrarii", Option::Required},
           {"--out", "FISIER.rtf", "documentul scris", Option::Required}},
          "Scrie instiintarile de plata ale satului (modelul Instiintare.rtf "
          "din directorul de date), cate una\n"
          "pentru fiecare contribuabil care datoreaza, si tipareste ROL, "
          "IDGOS, numarul si totalul fiecareia\n"
          "(separate prin tab), apoi randul Instiintari: N.",
          UserLevel::Cashier,
          "listeze instiintari de plata",
          prepare};
}

}  // namespace dajdor::cli
