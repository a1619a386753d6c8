// bench-xml DIR: the tax agency's vehicle declaration ("XML PatrimVen - ANAF")
// of a commune of gen-commune, written three times over a copy of it (the
// declarant is remembered in the copy's settings). Prints a Markdown table.
#include "commune_copy.h"
#include "process_memory.h"

#include "reports/patrimven_export.h"
#include "store/scripted_interaction.h"
#include "store/version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

// Exit 2 for wrong arguments, 1 when the copy or any export fails; on a failed export the
// collected messages go to stderr.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "bench-xml DIR (a data directory made by gen-commune)\n");
    return 2;
  }
  bench::CommuneCopy copy;
  if (!copy.make(QString::fromLocal8Bit(argv[1]))) return 1;
  bench::OpenedCommune commune(copy.dir());
  // Each run writes over the same file inside the copy, and its size is read after the last run.
  const QString out = copy.dir() + "/patrimven.xml";
  const dajdor::reports::PatrimVenContext context{commune.db,       copy.dir(),        commune.rates,
                                                  commune.settings, QDate(2014, 5, 15), dajdor::kWorkYear};
  std::vector<double> seconds;
  int declared = 0;
  // Three runs, so once sorted, index 1 is the median and index 2 the worst: times 1.4, 1.2 and
  // 1.9 print 1.40 (1.90).
  for (int run = 0; run < 3; ++run) {
    dajdor::ScriptedInteraction ui;
    QElapsedTimer timer;
    timer.start();
    const std::optional<int> written =
        dajdor::reports::ExportPatrimVen(context, {"POPA", "ANA", "Inspector"}, out, ui);
    seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    if (!written) {
      for (const auto& m : ui.messages) std::fprintf(stderr, "%s: %s\n", qPrintable(m.title), qPrintable(m.text));
      return 1;
    }
    // The count of declared elements printed is the one from the last run.
    declared = *written;
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("| Auto elements | file | median seconds (worst) | peak resident memory |\n|---|---|---|---|\n");
  std::printf("| %d | %.1f MB | %.2f (%.2f) | %.0f MB |\n", declared,
              static_cast<double>(QFileInfo(out).size()) / (1024.0 * 1024.0), seconds[1], seconds[2],
              static_cast<double>(bench::currentMemory().peakBytes) / (1024.0 * 1024.0));
  return 0;
}
