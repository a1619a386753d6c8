// summons-confirm IDSOM --date D --way POSTA|INTERNET: the summons marked
// communicated, as "Confirmare" of the register marks it.
#include "enforcement_run.h"

#include "enforce/summons.h"

namespace dajdor::cli {
namespace {

// Checks that there is exactly one id and validates the date and the way before any database work.
// The way is trimmed and upper-cased, so " posta" is accepted as "POSTA". Each refusal is returned
// here, and the action is never built.
Prepared prepare(const Arguments& a) {
  return withOnlyId(a, "IDSOM-ul somatiei", [&](std::int64_t id) {
    const QDate day = parseDay(a.value("--date"));
    if (!day.isValid()) return Prepared::refuse("Data nu este de forma ZZ.LL.AAAA: " + a.value("--date"));
    const QString way = a.value("--way").trimmed().toUpper();
    if (!enforce::summonsWays().contains(way)) return Prepared::refuse("--way este POSTA sau INTERNET.");
    // The action copies id, day and way, since it runs after prepare has returned.
    return Prepared{{}, [=](Run& run) {
                      // ConfirmSummons works on the run's database and directory; its result goes,
                      // together with the same id, to summonsChanged, which returns the command's
                      // exit value.
                      return summonsChanged(run, id, enforce::ConfirmSummons(run.db(), run.dir, id, day, way));
                    }};
  });
}

}  // namespace

Command summonsConfirmCommand() {
  return {"summons-confirm",
          "IDSOM",
          {{"--date", "ZZ.LL.AAAA", "data comunicarii (cel putin la 2 zile dupa emitere)", Option::Required},
           {"--way", "POSTA|INTERNET", "modul de confirmare", Option::Required}},
          "Confirma comunicarea somatiei (o confirmare noua o inlocuieste pe cea veche) si tipareste randul\n"
          "ei din Somatii.",
          UserLevel::Cashier,
          "confirme somatii",
          prepare};
}

}  // namespace dajdor::cli
