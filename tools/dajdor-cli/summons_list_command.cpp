// summons-list --out FILE.xlsx: the register "Somatii si Titluri" exported as
// its grid shows it.
#include "cli.h"

#include "enforce/summons_register.h"

namespace dajdor::cli {
namespace {

// Refuses any positional argument and a missing --out before anything runs. The action reads the
// register once and exports that same list, so the printed count always equals the number of rows
// exported.
Prepared prepare(const Arguments& a) {
  if (!a.positional.isEmpty()) return Prepared::refuse("Comanda nu are argumente: " + a.positional.join(' '));
  if (!a.has("--out")) return Prepared::refuse("Lipseste --out.");
  const QString out = a.value("--out");
  return {{}, [=](Run& run) {
            const auto rows = enforce::readSummonsRegister(run.db(), run.dir);
            enforce::exportSummonsRegister(rows, out);
            run.streams.out << "Somatii: " << rows.size() << "\n";
            return int(Done);
          }};
}

}  // namespace

Command summonsListCommand() {
  return {"summons-list",
          "",
          {{"--out", "FISIER.xlsx", "registrul exportat", Option::Required}},
          "Exporta registrul Somatii si Titluri (ordonat dupa nume si numar) si tipareste randul Somatii: N.\n"
          "Nu modifica nimic.",
          UserLevel::Cashier,
          "vada registrul de somatii",
          prepare};
}

}  // namespace dajdor::cli
