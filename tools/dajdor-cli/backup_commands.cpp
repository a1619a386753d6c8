// backup, restore, check-archive: the data directory's archive (".d14").
#include "cli.h"

#include "store/backup.h"

#include <QDir>
#include <QFileInfo>

namespace dajdor::cli {
namespace {

// The CLI works on DIR itself, so DIR plays the local data directory.
Paths dataDirectoryPaths(const QString& dir) { return {QFileInfo(dir).absolutePath(), dir, dir}; }

// One line per archive entry: file name, a tab, then its size.
void printEntries(const QList<archive::Entry>& entries, QTextStream& out) {
  for (const archive::Entry& e : entries) out << e.fileName << "\t" << e.size << "\n";
}

// Reads the archive argument, relative to the current folder.
Prepared withArchive(const Arguments& a, const std::function<int(Run&, const QString&)>& work) {
  // Exactly one positional argument ending in .d14 in any case is accepted, so "Copie.D14" passes
  // while "copie.zip" or two files are refused before any work.
  if (a.positional.size() != 1 || !a.positional[0].endsWith(".d14", Qt::CaseInsensitive))
    return Prepared::refuse("Dati arhiva, un fisier .d14.");
  // The path is made absolute when the command is prepared and captured by value, so the work
  // receives it fixed.
  const QString file = QDir::current().absoluteFilePath(a.positional[0]);
  return {{}, [work, file](Run& run) { return work(run, file); }};
}

int backup(Run& run, const QString& file) {
  StreamInteraction ui(run.streams.err);  // replacing an existing archive is answered NU
  const auto saved = SaveArchive(file, dataDirectoryPaths(run.dir), ui);
  // An empty result from SaveArchive is reported as Refused, and entries are printed only after a
  // save.
  if (!saved) return Refused;
  printEntries(*saved, run.streams.out);
  return Done;
}

int restore(Run& run, const QString& file) {
  StreamInteraction ui(run.streams.err, Answer::Da);  // the command is the confirmation
  const auto restored = RestoreArchive(file, dataDirectoryPaths(run.dir), ui);
  if (!restored) return Refused;
  printEntries(*restored, run.streams.out);
  return Done;
}

int checkArchive(Run& run, const QString& file) {
  // Given no destination, DecompressFiles only reads the archive, as the command's help text says;
  // its entries are printed as after backup and restore.
  printEntries(DecompressFiles(file, std::nullopt), run.streams.out);
  return Done;
}

}  // namespace

Command backupCommand() {
  // The fields follow the same order in all three commands: name, argument pattern, options, help
  // text, required user level, a phrase for what the user does, and the prepare function.
  return {"backup",
          "FISIER.d14",
          {},
          "Salveaza directorul de date in arhiva FISIER.d14 (fara fisierele goale) si tipareste fisierele\n"
          "salvate cu dimensiunile lor. O arhiva existenta nu este inlocuita.",
          UserLevel::Operator,
          "salveze baza de date",
          [](const Arguments& a) { return withArchive(a, backup); }};
}

Command restoreCommand() {
  return {"restore",
          "FISIER.d14",
          {},
          "Inlocuieste fisierele directorului de date cu cele din arhiva, dupa ce a verificat-o toata, si\n"
          "tipareste fisierele scrise cu dimensiunile lor. O arhiva deteriorata nu schimba nimic.",
          UserLevel::Admin,
          "restaureze baza de date",
          [](const Arguments& a) { return withArchive(a, restore); }};
}

Command checkArchiveCommand() {
  Command c{"check-archive",
            "FISIER.d14",
            {},
            "Tipareste fisierele arhivei cu dimensiunile lor si verifica fiecare fisier, fara sa scrie nimic.",
            UserLevel::Cashier,
            "verifice o arhiva",
            [](const Arguments& a) { return withArchive(a, checkArchive); }};
  // Only check-archive clears login; backup and restore keep what Command sets by default.
  c.login = false;
  return c;
}

}  // namespace dajdor::cli
