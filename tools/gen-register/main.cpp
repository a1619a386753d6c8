// gen-register COMMUNE_DIR OUT [SEED] [--rg1 FILE]: a synthetic agricultural
// register for a commune gen-commune wrote, as a folder and, with --rg1, packed
// as the register program's backup (the archive layout of the data directory).
#include "register_generator.h"

#include "store/backup.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <iostream>

namespace {

int usage() {
  std::cerr << "Utilizare: gen-register DIRECTOR_COMUNA DIRECTOR_RA [SAMANTA] [--rg1 FISIER]\n"
               "  scrie in DIRECTOR_RA (nou sau gol) un registru agricol sintetic pentru comuna din\n"
               "  DIRECTOR_COMUNA (scrisa de gen-commune); cu --rg1 il impacheteaza si ca salvare .rg1.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList arguments = app.arguments().mid(1);
  QString backup;
  if (const qsizetype at = arguments.indexOf("--rg1"); at >= 0) {
    if (at + 1 >= arguments.size()) return usage();
    backup = arguments.takeAt(at + 1);
    arguments.removeAt(at);
  }
  genregister::RegisterOptions options;
  bool seedRead = true;
  if (arguments.size() == 3) options.seed = arguments[2].toULongLong(&seedRead);
  if (arguments.size() < 2 || arguments.size() > 3 || !seedRead) return usage();
  // Tables are named by their full paths: relative ones would count from the folder itself.
  const QString commune = QDir(arguments[0]).absolutePath(), out = QDir(arguments[1]).absolutePath();
  if (!QDir().mkpath(out) || !QFileInfo(out).isDir()) {
    std::cerr << "gen-register: directorul " << out.toStdString() << " nu poate fi creat.\n";
    return 1;
  }
  try {
    const genregister::RowCounts counts = genregister::generateRegister(commune, out, options);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      std::cout << it.key().toStdString() << '\t' << it.value() << '\n';
    if (!backup.isEmpty()) {
      const auto entries = dajdor::CompressFiles(backup, dajdor::ListFileDir(out));
      std::cout << QFileInfo(backup).fileName().toStdString() << '\t' << entries.size() << '\n';
    }
  } catch (const std::exception& e) {
    std::cerr << "gen-register: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
