// import-register SOURCE [--no-land] [--no-buildings]: the agricultural
// register's households, land and buildings taken over, from a ".rg1" backup
// or from the register's data directory (copied first, as the daily update does).
#include "cli.h"

#include "register/register_import_flow.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"

#include <QDir>
#include <QFileInfo>

namespace dajdor::cli {
namespace {

// The import uses the work year. The selection callback ignores its arguments and returns the
// command line's choice for every question. Whether source is a directory is decided at run time,
// and anything else, including a missing path, goes to the backup import. Failure exits 1 with its
// problems already on stderr.
int importRegister(Run& run, const QString& source, reg::RegisterSelection selection) {
  SettingsFile settings(sql::tablePath(run.dir, SettingsFile::kFileName));
  StreamInteraction ui(run.streams.err);
  const reg::RegisterImportRequest request{
      {run.db(), run.dir, settings, run.settingsCopy(), kWorkYear},
      [selection](int, std::int64_t) { return std::optional<reg::RegisterSelection>(selection); },
      {}};
  const auto imported = QFileInfo(source).isDir() ? reg::ImportRegisterDirectory(source, request, ui)
                                                  : reg::ImportRegisterBackup(source, request, ui);
  if (!imported) return Refused;
  run.streams.out << reg::kImportDone << "\n";
  return Done;
}

Prepared prepare(const Arguments& a) {
  if (a.positional.size() != 1) return Prepared::refuse("Dati salvarea .rg1 sau directorul de date al RA.");
  // The flags invert the window's boxes: giving both --no-land and --no-buildings leaves nothing
  // selected and is refused.
  const reg::RegisterSelection selection{!a.has("--no-land"), !a.has("--no-buildings")};
  if (!selection.land && !selection.buildings) return Prepared::refuse("Nu ati selectat nimic!");
  // The source is made absolute against the current folder here, before the run.
  const QString source = QDir::current().absoluteFilePath(a.positional[0]);
  return {{}, [=](Run& run) { return importRegister(run, source, selection); }};
}

}  // namespace

// Only the Admin level or a less restricted one may run it.
Command importRegisterCommand() {
  return {"import-register",
          "SURSA",
          {{"--no-land", "", "fara terenuri (\"Preia terenurile\" nebifat)"},
           {"--no-buildings", "", "fara constructii (\"Preia constructiile\" nebifat)"}},
          "Preia din Registrul Agricol 2010-2014 gospodariile, terenurile si constructiile anului de lucru.\n"
          "SURSA este o salvare .rg1 a registrului sau directorul lui de date (copiat intai, ca la\n"
          "actualizarea zilnica). Totul se scrie intr-o singura tranzactie: o problema nu schimba nimic.\n"
          "Tipareste mesajul de incheiere; rolurile dublate si celelalte probleme ies pe stderr (cod 1).",
          UserLevel::Admin,
          "preia datele din Registrul Agricol",
          prepare};
}

}  // namespace dajdor::cli
