// new-year OLDDIR [--no-arrears] [--no-fees]: the takeover of the previous
// year's installation into DIR, without windows.
#include "cli.h"

#include "admin/settings_catalogue.h"
#include "newyear/new_year_takeover.h"
#include "store/create_tables.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/staged_directory.h"
#include "store/table_names.h"
#include "store/version.h"
#include "users/users_file.h"

#include <QDir>
#include <QFileInfo>

namespace dajdor::cli {
namespace {

void printQuery(const QString& statement, QTextStream& out, engine::Database& db) {
  // Runs the statement and prints its rows in the shared printRows layout.
  const auto rows = sql::query(db, statement);
  printRows(*rows, out);
}

// fieldSeries("PEN", 4) gives "PEN1, PEN2, PEN3, PEN4"; a last below 1 gives an empty string.
QString fieldSeries(const QString& name, int last) {
  QStringList fields;
  for (int i = 1; i <= last; ++i) fields.append(name + QString::number(i));
  return fields.join(", ");
}

int takeOver(Run& run, const QString& oldDir, const newyear::TakeoverOptions& options) {
  StreamInteraction ui(run.streams.err);
  // Each TakeoverProblem is printed to stderr, yet the run still ends with the success message,
  // the printed tables and Done.
  const newyear::TakeoverResult result = newyear::FacImport(oldDir, run.dir, kWorkYear, options, ui);
  for (const newyear::TakeoverProblem& p : result.problems) run.streams.err << p.text() << "\n";
  // Carriage returns become spaces so that the closing message stays on one stderr line.
  if (!result.closingProblem.isEmpty()) run.streams.err << QString(result.closingProblem).replace('\r', ' ') << "\n";
  run.streams.out << "Importul s-a incheiat cu succes! Porniti programul din nou!\n";
  engine::Database& db = run.db();  // opened on the new year, now in place
  // Prints the 31 December balances taken over, one row per household ordered by IDGOS, then the
  // Datorii rows of type "M".
  printQuery("SELECT IDGOS, " + fieldSeries("LIN", 11) + ", " + fieldSeries("PEN", 4) + ", " + fieldSeries("SOLD", 4) +
                 " FROM " + sql::table(run.dir, tables::Pag8) + " ORDER BY IDGOS",
             run.streams.out, db);
  printQuery("SELECT * FROM " + sql::table(run.dir, tables::Datorii) + " WHERE TIP=" + sql::quote("M") +
                 " ORDER BY IDGOS, IDDAT",
             run.streams.out, db);
  return Done;
}

Prepared prepare(const Arguments& a) {
  if (a.positional.size() != 1) return Prepared::refuse("Dati directorul de date al anului trecut.");
  // A relative OLDDIR is resolved against the working directory and cleaned, so "../old" works
  // from anywhere.
  const QString oldDir = QDir::cleanPath(QDir::current().absoluteFilePath(a.positional[0]));
  // Both takeover parts are on by default; each --no- option switches one of them off.
  const newyear::TakeoverOptions options{!a.has("--no-arrears"), !a.has("--no-fees")};
  return {{}, [oldDir, options](Run& run) { return takeOver(run, oldDir, options); }};
}

// DIR as a first start leaves it: its tables, and a users file with the
// first administrator when it has none. A DIR that holds taxpayers is refused,
// unless a killed takeover left it its closing mark to write.
bool prepareNewYear(const QString& dir, Streams streams) {
  try {
    // Finishing a restore that was interrupted comes before the checks, so they see the directory
    // in its settled state.
    FinishInterruptedRestore(dir);
    // Three cases pass this check: a DIR that does not exist yet, a DIR holding the closing note
    // of a takeover that was killed, and a DIR that readyForTakeover accepts.
    if (QFileInfo::exists(dir) && !QFileInfo::exists(QDir(dir).filePath(newyear::kClosingNote)) &&
        !newyear::readyForTakeover(dir)) {
      streams.err << "Directorul " << dir
                  << " contine deja contribuabili; preluarea anului trecut se face doar intr-o baza de date goala.\n";
      return false;
    }
    // mkpath also succeeds when the directory already exists, so only a real failure to create it
    // is refused.
    if (!QDir().mkpath(dir)) {
      streams.err << "Directorul " << dir << " nu poate fi creat.\n";
      return false;
    }
    engine::Database db(dir.toStdString());
    SettingsFile settings(sql::tablePath(dir, SettingsFile::kFileName));
    StreamInteraction ui(streams.err);
    CreateTables(db, dir, admin::initialIniRows(), settings, ui);
    UsersFile users = UsersFile::inDirectory(dir);
    // An existing users file is kept; the first administrator is created only when there is none.
    if (!users.exists()) users.createWithFirstAdministrator();
    return true;
  } catch (const std::exception& e) {
    streams.err << sql::message(e) << "\n";
    return false;
  }
}

}  // namespace

Command newYearCommand() {
  Command c{"new-year",
            "OLDDIR",
            {{"--no-arrears", "", "fara lista de ramasite la 1 ianuarie (\"Preia lista de ramasite ...\" nebifat)"},
             {"--no-fees", "", "fara taxele restante (\"Preia taxele restante din anul trecut\" nebifat)"}},
            "Preia datele anului trecut din OLDDIR in DIR (lipsa, gol sau fara contribuabili): setarile,\n"
            "utilizatorii, contribuabilii, paginile si modelele, cumpararile si vanzarile anului, soldurile\n"
            "la 31 decembrie (Pag8) si restantele altor taxe (Datorii de tip \"M\"); totul sau nimic.\n"
            "Marcheaza apoi anul trecut inchis. DIR primeste mai intai tabelele unei prime porniri; fara\n"
            "s.mpg intra ADMIN cu parola 482. Tipareste mesajul de incheiere, valorile Pag8 (IDGOS, LIN1..11,\n"
            "PEN1..4, SOLD1..4) si noile randuri Datorii de tip \"M\"; pe stderr cumpararile si vanzarile\n"
            "care nu au putut fi trecute. Utilizatorul trebuie sa fie administrator.",
            UserLevel::Admin,
            "preia anul trecut",
            prepare};
  // Attaches prepareNewYear as this command's directory preparation; no other Command built in
  // these files sets it.
  c.prepareDirectory = prepareNewYear;
  return c;
}

}  // namespace dajdor::cli
