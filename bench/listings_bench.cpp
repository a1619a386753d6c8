// bench-listings DIR: every listing of the catalogue run as the whole
// dajdor-cli process on a data directory made by gen-commune (all villages,
// all roles), timed from start to exit with the process's peak memory.
// Prints a Markdown table for the README.
#include "reports/listing_catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Measure {
  double seconds = 0;
  long peakKb = 0;
  bool ok = false;
  std::string lastLine;
};

// Runs the program with its output in `log`; the child's own peak resident size.
Measure runProcess(const std::vector<std::string>& arguments, const std::string& log) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);  // the child would print the parent's buffered table again
  QElapsedTimer timer;
  timer.start();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(log.c_str(), "w", stdout)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Measure m;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return m;
  m.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  m.peakKb = usage.ru_maxrss;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  QFile out(QString::fromStdString(log));
  if (out.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> lines = out.readAll().trimmed().split('\n');
    m.lastLine = lines.isEmpty() ? std::string() : lines.last().toStdString();
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "bench-listings DIR (a data directory made by gen-commune)\n");
    return 2;
  }
  const std::string cli = QDir(QCoreApplication::applicationDirPath()).filePath("dajdor-cli").toStdString();
  QTemporaryDir scratch;
  std::printf("| listing | rows | median seconds (3 runs) | peak MB |\n|---|---|---|---|\n");
  int failures = 0;
  // Every listing to its workbook; a printable one also to its PDF.
  struct Run {
    const dajdor::reports::Listing* listing;
    bool pdf;
  };
  std::vector<Run> runs;
  for (const dajdor::reports::Listing& listing : dajdor::reports::listingCatalogue()) {
    runs.push_back({&listing, false});
    if (listing.printable) runs.push_back({&listing, true});
  }
  for (const auto& [listed, pdf] : runs) {
    const dajdor::reports::Listing& listing = *listed;
    std::vector<std::string> arguments{cli,          argv[1], "listing", listing.name.toStdString(), "--user", "ADMIN",
                                       "--password", "482",   pdf ? "--pdf" : "--out",
                                       scratch.filePath(listing.name + (pdf ? ".pdf" : ".xlsx")).toStdString()};
    // The group with the most rows of gen-commune's other taxes.
    if (listing.dialog == dajdor::reports::SelectionDialog::Group) arguments.insert(arguments.end(), {"--group", "Salubritate"});
    if (listing.dialog == dajdor::reports::SelectionDialog::Period)
      arguments.insert(arguments.end(), {"--from", "01.01.2014", "--to", "31.12.2014"});
    // The ROL register is run for one village, gen-commune's largest.
    if (listing.name == "rol-register") arguments.insert(arguments.end(), {"--village", "Vârdeni"});
    if (listing.dialog == dajdor::reports::SelectionDialog::CollectionList)
      arguments.insert(arguments.end(), {"--date", "15.10.2014"});
    // Bordereau 39 of gen-commune 20000: twelve rows of kind "M", among the largest.
    if (listing.dialog == dajdor::reports::SelectionDialog::Bordereau)
      arguments.insert(arguments.end(),
                       {"--type", "BD", "--number", "39", "--from", "01.01.2014", "--to", "31.12.2014"});
    std::vector<double> times;
    long peak = 0;
    std::string rows;
    for (int run = 0; run < 3; ++run) {
      const Measure m = runProcess(arguments, scratch.filePath("out.txt").toStdString());
      // gen-commune enters no land sales: an empty selection still reads every table.
      if (!m.ok && m.lastLine.empty() && listing.dialog == dajdor::reports::SelectionDialog::Period) {
        times.push_back(m.seconds);
        peak = std::max(peak, m.peakKb);
        rows = "0 (selectie goala)";
        continue;
      }
      if (!m.ok) {
        std::fprintf(stderr, "%s failed\n", listing.name.toUtf8().constData());
        ++failures;
        break;
      }
      times.push_back(m.seconds);
      peak = std::max(peak, m.peakKb);
      rows = m.lastLine.substr(m.lastLine.find(' ') + 1);  // "Randuri: N"
    }
    if (times.empty()) continue;
    std::sort(times.begin(), times.end());
    std::printf("| %s%s | %s | %.2f | %.0f |\n", listing.name.toUtf8().constData(), pdf ? " --pdf" : "",
                rows.c_str(), times[1], static_cast<double>(peak) / 1024.0);
  }
  return failures == 0 ? 0 : 1;
}
