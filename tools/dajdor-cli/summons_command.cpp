// summons IDGOS --date D --out FILE.rtf: a summons and enforcement title issued
// at that date as the collections window issues it, the operator agreeing to
// its lines.
#include "enforcement_run.h"

#include "enforce/summons.h"
#include "store/table_names.h"

namespace dajdor::cli {
namespace {

int issue(Run& run, std::int64_t idgos, const QDate& today, const QString& out) {
  // The command is the operator's confirmation, also of a form too short for the lines.
  EnforcementRun e(run, Answer::Da);
  const auto id = enforce::IssueSummons(
      e.context(), idgos, today, e.interaction(),
      [&](const enforce::SummonsRows& rows) { return enforce::SummonsLinesAccepted(rows, e.interaction()); },
      e.documentTo(out));
  if (!id) return Refused;
  printStoredRows(run, tables::Somatii, "IDSOM", *id);
  run.streams.out << "\n";
  printStoredRows(run, tables::SomDet, "IDSOM", *id);
  return Done;
}

Prepared prepare(const Arguments& a) {
  return withOnlyId(a, "IDGOS-ul contribuabilului", [&](std::int64_t idgos) {
    const QDate today = parseDay(a.value("--date"));
    if (!today.isValid()) return Prepared::refuse("Data nu este de forma ZZ.LL.AAAA: " + a.value("--date"));
    if (!a.has("--out")) return Prepared::refuse("Lipseste --out.");
    const QString out = a.value("--out");
    return Prepared{{}, [=](Run& run) { return issue(run, idgos, today, out); }};
  });
}

}  // namespace

Command summonsCommand() {
  return {"summons",
          "IDGOS",
          {{"--date", "ZZ.LL.AAAA", "data somatiei (ziua de azi a operatiunii)", Option::Required},
           {"--out", "FISIER.rtf", "documentul scris din modelul Titlu.rtf", Option::Required}},
          "Emite o Somatie - Titlu executoriu pentru restantele contribuabilului la data data, ca din fereastra\n"
          "de incasari (si cu peste 20 de linii), o scrie din modelul Titlu.rtf si tipareste randul memorat\n"
          "in Somatii, un rand gol si randurile lui din SomDet (campuri separate prin tab).",
          UserLevel::Cashier,
          "emita somatii",
          prepare};
}

}  // namespace dajdor::cli
