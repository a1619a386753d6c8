// bench-register-import COMMUNE_DIR SOURCE: the agricultural register import
// (households, land, buildings, completion of the pages) over a copy of a
// commune of gen-commune, from the ".rg1" backup or the register's folder
// gen-register wrote for it; a first run and a rerun, in which every household
// is already a taxpayer. Prints a Markdown table for the README.
#include "commune_copy.h"
#include "process_memory.h"

#include "register/register_import_flow.h"
#include "store/scripted_interaction.h"
#include "store/version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "bench-register-import COMMUNE_DIR SOURCE (gen-commune's folder; gen-register's .rg1 or folder)\n");
    return 2;
  }
  const QString source = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
  bench::CommuneCopy copy;
  if (!copy.make(QString::fromLocal8Bit(argv[1]))) return 1;
  bench::OpenedCommune commune(copy.dir());
  const dajdor::reg::RegisterImportRequest request{
      {commune.db, copy.dir(), commune.settings, commune.rates, dajdor::kWorkYear},
      [](int, std::int64_t) { return std::optional<dajdor::reg::RegisterSelection>(dajdor::reg::RegisterSelection{}); },
      {}};
  std::printf("| run | households | new taxpayers | seconds | CPU seconds | peak resident memory |\n|---|---|---|---|---|---|\n");
  for (const char* run : {"first", "rerun"}) {
    dajdor::ScriptedInteraction ui;
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    const auto summary = QFileInfo(source).isDir() ? dajdor::reg::ImportRegisterDirectory(source, request, ui)
                                                   : dajdor::reg::ImportRegisterBackup(source, request, ui);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    if (!summary) {
      for (const auto& m : ui.messages) std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
      return 1;
    }
    std::printf("| %s | %d | %d | %.2f | %.2f | %.0f MB |\n", run, summary->households, summary->newTaxpayers, seconds,
                cpu, static_cast<double>(bench::currentMemory().peakBytes) / (1024.0 * 1024.0));
    std::fflush(stdout);
  }
  return 0;
}
