// bench-backup DIR: the backup of a copy of a data directory made by
// gen-commune into an archive, and its restore, timed, with the process's peak
// memory (the files are streamed, never held whole).
#include "process_memory.h"
#include "timing.h"

#include "store/backup.h"
#include "store/sql_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <iostream>

namespace {

// One timed stage of the run: the label printed in its table row, the number of seconds it must
// stay under, and the work to time.
struct Step {
  const char* name;
  double goalSeconds;
  std::function<void()> work;
};

// Peak-memory limit in MiB, applied to every step; peakMb below converts bytes by dividing by 1024
// * 1024, so it is measured in the same unit.
constexpr double kMemoryGoalMb = 100;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2 || !QDir(argv[1]).exists()) {
    std::cerr << "Utilizare: bench-backup DIRECTOR\n"
                 "  DIRECTOR: un director de date scris de gen-commune (nu este modificat).\n";
    return 2;
  }
  QTemporaryDir work;
  const QString data = work.filePath("Data");
  if (!work.isValid() || !QDir().mkpath(data)) {
    std::cerr << "bench-backup: nu pot crea un director temporar.\n";
    return 1;
  }
  const QDir source(QString::fromLocal8Bit(argv[1]));
  // Only the top-level regular files are copied, so the benchmark works on a copy and the
  // directory given on the command line is never written; the result of each copy is not checked.
  for (const QString& file : source.entryList(QDir::Files)) QFile::copy(source.filePath(file), data + "/" + file);
  const QString archive = work.filePath("bench.d14");

  std::cout << "\n| Archive of " << argv[1] << " | Time | Goal | Peak memory |\n|---|---:|---|---:|\n";
  int status = 0;
  // Backup must run before restore, because restore reads the archive that backup has just written
  // from the same temporary data directory.
  for (const Step& step : {Step{"backup", 30, [&] { dajdor::SaveDataDirectory(data, archive); }},
                           Step{"restore", 15, [&] { dajdor::RestoreDataDirectory(data, archive); }}}) {
    // The peak is reset before each step, so each row reports only the peak reached by its own
    // step.
    bench::resetPeakMemory();
    double ms = 0;
    try {
      ms = millis(step.work);
    } catch (const std::exception& e) {
      std::cerr << step.name << ": " << dajdor::sql::message(e).toStdString() << '\n';
      // Any exception stops the whole run with status 1, so the remaining steps are never timed or
      // printed.
      return 1;
    }
    const double seconds = ms / 1000;
    const double peakMb = double(bench::currentMemory().peakBytes) / (1024.0 * 1024.0);
    // A step counts as met only when both its time and its memory are under their limits; for
    // example, a restore of 12.3 s using 80 MB meets its limits of 15 s and 100 MB.
    const bool met = seconds < step.goalSeconds && peakMb < kMemoryGoalMb;
    char line[200];
    std::snprintf(line, sizeof line, "| %s | %.2f s | under %.0f s, under %.0f MB: %s | %.0f MB |\n", step.name,
                  seconds, step.goalSeconds, kMemoryGoalMb, met ? "met" : "MISSED", peakMb);
    std::cout << line;
    if (!met) status = 1;
  }
  // Integer division truncates the size, so a 1.9 MiB archive prints as 1 MB.
  std::cout << "archive: " << QFile(archive).size() / (1024 * 1024) << " MB\n";
  return status;
}
