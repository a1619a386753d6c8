/*
 * Runs each report in kReports in a child process of the bench program and prints one Markdown row
 * per report. printCentraliserTable is the parent: it starts `program DIR --centraliser N`, waits,
 * and parses the child's stdout. runOneCentraliser is the child: it writes report N from the
 * earliest to the latest DATAI of the Chitante table and prints "<rows> <peak bytes>".
 */
#include "centraliser_bench.h"

#include "cash/centraliser_report.h"
#include "process_memory.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

namespace bench {
namespace {

using dajdor::cash::Centraliser;

// Parent and child both read the command-line index N as a position in this array, and the table
// rows come out in this order.
constexpr Centraliser kReports[] = {Centraliser::ByAccountName,    Centraliser::ByAccountNumber,
                                    Centraliser::ByCashier,        Centraliser::AccountsCashiers,
                                    Centraliser::AccountsTotals,   Centraliser::ArrearsCollected,
                                    Centraliser::Compensations};

// The aggregate (MIN or MAX here) is pasted into the SQL text, and the stored day number it
// returns becomes a date.
QDate storedDay(engine::Database& db, const QString& dir, const char* aggregate) {
  const auto rows = dajdor::sql::query(db, QString("SELECT ") + aggregate + "(DATAI) FROM " +
                                               dajdor::sql::table(dir, dajdor::tables::Chitante));
  return dajdor::dateOfDay(static_cast<int>(rows->value(0, 0).toDay()));
}

// User and system seconds of the children waited for so far.
double childrenCpuSeconds() {
  rusage usage{};
  // RUSAGE_CHILDREN counts only children that have ended and been waited for, so the total grows
  // after waitForFinished reaps each child.
  getrusage(RUSAGE_CHILDREN, &usage);
  // For example, 3 s and 250000 µs give 3.25 seconds.
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int runOneCentraliser(const QString& dir, int report) {
  engine::Database db(dir.toStdString());
  dajdor::CurrentUser admin;
  admin.name = "ADMIN";
  admin.level = dajdor::UserLevel::Admin;
  const dajdor::cash::CentraliserPeriod period{storedDay(db, dir, "MIN"), storedDay(db, dir, "MAX"), {}, true};
  QTemporaryDir scratch;
  const int rows = dajdor::cash::writeCentraliser(db, dir, admin, {kReports[report], period, "Dealu", "Ionescu"},
                                                  QFile::encodeName(scratch.filePath("out.xlsx")).toStdString());
  // The parent needs exactly these two space-separated numbers.
  std::printf("%d %lld\n", rows, static_cast<long long>(currentMemory().peakBytes));
  return 0;
}

void printCentraliserTable(const QString& program, const QString& dir) {
  // The CPU time beside the wall time: on a shared machine the wall time counts
  // the waits for the other processes too.
  std::printf("\n| centraliser (whole process, the year, transfers included) | rows | seconds | CPU seconds | peak MB |\n"
              "|---|---|---|---|---|\n");
  for (int report = 0; report < static_cast<int>(std::size(kReports)); ++report) {
    QProcess child;
    // Because this is read before the start and again after the wait, the difference is the CPU
    // time of this one child.
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    child.start(program, {dir, "--centraliser", QString::number(report)});
    child.waitForFinished(-1);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double cpu = childrenCpuSeconds() - cpuBefore;
    // For example, "1200 350000000\n" splits into two fields, and the newline stays on the second
    // until it is trimmed below.
    const QStringList figures = QString::fromLocal8Bit(child.readAllStandardOutput()).split(' ');
    // A failed or malformed child gets no row: its stderr is printed and the loop goes on to the
    // next report.
    if (child.exitCode() != 0 || figures.size() != 2) {
      std::fprintf(stderr, "%s failed: %s\n", qPrintable(dajdor::cash::centraliserCaption(kReports[report])),
                   child.readAllStandardError().constData());
      continue;
    }
    // Peak bytes are shown in decimal megabytes, so 350000000 prints as 350.
    std::printf("| %s | %s | %.2f | %.2f | %.0f |\n", qPrintable(dajdor::cash::centraliserCaption(kReports[report])),
                qPrintable(figures[0]), seconds, cpu, figures[1].trimmed().toDouble() / 1e6);
  }
}

}  // namespace bench
