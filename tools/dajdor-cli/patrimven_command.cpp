// patrimven --name T --first-name T --function T [--date DD.MM.YYYY] --out FILE:
// the tax agency's vehicle declaration, as "XML PatrimVen - ANAF" writes it.
#include "cli.h"

#include "reports/patrimven_export.h"
#include "store/clock.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"

namespace dajdor::cli {
namespace {

int patrimVen(Run& run, const reports::Declarant& declarant, const QDate& day, const QString& out) {
  // The settings file is opened for writing, and the copy from run is kept alongside it. Per the
  // help text, the declarant is remembered there for the next run.
  SettingsFile settings(sql::tablePath(run.dir, SettingsFile::kFileName));
  StreamInteraction interaction(run.streams.err);
  // Returns the number of Auto elements written, or nothing when the export was refused.
  const std::optional<int> declared = reports::ExportPatrimVen(
      {run.db(), run.dir, run.settingsCopy(), settings, day, kWorkYear}, declarant, out, interaction);
  if (!declared) return Refused;
  run.streams.out << "Auto\t" << *declared << "\n"
                  << "Fisier\t" << out << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  // Every input comes through options; any positional argument is refused.
  if (!a.positional.isEmpty()) return Prepared::refuse("Comanda nu primeste argumente: " + a.positional.join(' '));
  for (const char* required : {"--name", "--first-name", "--function", "--out"})
    if (!a.has(required)) return Prepared::refuse(QStringLiteral("Lipseste %1.").arg(required));
  // Without --date the report date is today, read when the command is prepared.
  const QDate day = a.has("--date") ? parseDay(a.value("--date")) : Clock().today();
  if (!day.isValid()) return Prepared::refuse("Data nu este de forma ZZ.LL.AAAA: " + a.value("--date"));
  // The declarant's texts are taken exactly as given, without trimming.
  const reports::Declarant declarant{a.value("--name"), a.value("--first-name"), a.value("--function")};
  const QString out = a.value("--out");
  return {{}, [=](Run& run) { return patrimVen(run, declarant, day, out); }};
}

}  // namespace

Command patrimVenCommand() {
  return {"patrimven",
          "",
          {{"--name", "TEXT", "numele declarantului", Option::Required},
           {"--first-name", "TEXT", "prenumele declarantului", Option::Required},
           {"--function", "TEXT", "functia declarantului", Option::Required},
           {"--date", "ZZ.LL.AAAA", "data raportarii (implicit azi)"},
           {"--out", "FISIER.xml", "declaratia scrisa", Option::Required}},
          "Scrie declaratia PatrimVen pentru ANAF: cate un element Auto pentru fiecare autoturism din\n"
          "paginile de mijloace de transport; tipareste numarul lor. Declarantul ramane memorat\n"
          "in Dajdor.set pentru data viitoare.",
          UserLevel::Cashier,
          "creeze declaratia PatrimVen",
          prepare};
}

}  // namespace dajdor::cli
