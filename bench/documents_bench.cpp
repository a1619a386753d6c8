// bench-documents DIR: the notices of payment of the largest village of a data
// directory made by gen-commune, as a whole `dajdor-cli notices` process (wall
// time and peak memory, three runs), and single fiscal certificates built and
// written in this process for taxpayers spread over the register. Prints
// Markdown tables for the README. Writes the missing models into DIR, as a
// start of the program would; the certificates' counter moves in a copy of the
// settings.
#include "collect/balance.h"
#include "collect/taxpayer_header.h"
#include "enforce/fiscal_certificate.h"
#include "store/models.h"
#include "store/scripted_interaction.h"
#include "store/sql_helpers.h"
#include "store/version.h"
#include "timing.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

namespace {

using namespace dajdor;

struct ProcessRun {
  double seconds = 0;
  double cpuSeconds = 0;  // user + system: the wall time on a shared machine also counts others' work
  double peakMB = 0;
  int notices = 0;
  bool ok = false;
};

// One `dajdor-cli notices` run, timed from fork to exit, its peak resident size from wait4.
ProcessRun noticesProcess(const QString& dir, const QString& village, const QString& out) {
  const QString cli = QCoreApplication::applicationDirPath() + "/dajdor-cli";
  const QStringList arguments{dir,       "notices",    "--user",  "ADMIN",  "--password", "482",
                              "--village", village,    "--date",  "15.05.2014", "--number", "1",
                              "--reg-date", "02.05.2014", "--out", out};
  QProcess process;
  process.setProgram(cli);
  process.setArguments(arguments);
  ProcessRun run;
  QElapsedTimer timer;
  timer.start();
  process.start();
  if (!process.waitForStarted()) return run;
  // wait4 reaps the child itself, so its rusage is its own.
  int status = 0;
  rusage usage{};
  const pid_t pid = static_cast<pid_t>(process.processId());
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  run.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  process.waitForFinished(1000);
  const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
  run.notices = lines.isEmpty() ? 0 : lines.last().mid(lines.last().indexOf(':') + 1).trimmed().toInt();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "bench-documents DIR (a data directory made by gen-commune)\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  if (!UpkeepModels(dir).failed.isEmpty()) {
    std::fprintf(stderr, "cannot write the models into %s\n", argv[1]);
    return 1;
  }
  QTemporaryDir scratch;
  QString village;
  std::int64_t villageTaxpayers = 0;
  {
    engine::Database db(dir.toStdString());
    const auto rows = sql::query(db, "SELECT SATUL, COUNT(*) AS N FROM " + sql::table(dir, "Gospodar.dbf") +
                                         " GROUP BY SATUL ORDER BY N DESC");
    village = QString::fromStdString(rows->value(0, 0).toString()).trimmed();
    villageTaxpayers = rows->value(0, 1).toInt();
  }

  std::printf("Notices of payment, village \"%s\" of %lld taxpayers, whole `dajdor-cli notices` process:\n\n",
              qPrintable(village), static_cast<long long>(villageTaxpayers));
  std::printf("| run | notices | seconds | CPU seconds | peak MB | document MB |\n|---|---|---|---|---|---|\n");
  const QString out = scratch.filePath("Instiintari.rtf");
  for (int n = 1; n <= 3; ++n) {
    const ProcessRun run = noticesProcess(dir, village, out);
    if (!run.ok) return 1;
    std::printf("| %d | %d | %.2f | %.2f | %.0f | %.1f |\n", n, run.notices, run.seconds, run.cpuSeconds, run.peakMB,
                static_cast<double>(QFile(out).size()) / 1e6);
  }

  // Certificates: the balance, pages and vehicles read, the document written.
  engine::Database db(dir.toStdString());
  QFile::copy(sql::tablePath(dir, SettingsFile::kFileName), scratch.filePath(SettingsFile::kFileName));
  SettingsFile settings(scratch.filePath(SettingsFile::kFileName));
  enforce::CertificateMemory memory(settings, scratch.path());
  admin::Rates rates;
  ScriptedInteraction interaction;
  enforce::TRTFReplace document([](const QString&) { return true; });
  const std::int64_t taxpayers = sql::scalar(db, "SELECT COUNT(*) FROM " + sql::table(dir, "Gospodar.dbf"));
  std::vector<double> samples;
  for (std::int64_t idgos = 1; idgos <= taxpayers; idgos += std::max<std::int64_t>(1, taxpayers / 40)) {
    bool issued = false;
    const double ms = millis([&] {
      const auto taxpayer = collect::readTaxpayerHeader(db, dir, idgos);
      if (!taxpayer) return;
      const QDate today(2014, 5, 15);
      enforce::CertificateRequest request = enforce::defaultCertificateRequest(memory, today, taxpayer->SATUL);
      request.purpose = "vanzare imobil";
      const collect::Balance balance = collect::computeBalance(
          {db, dir, rates, kWorkYear}, collect::penaltiesWaived(rates, taxpayer->NOTAX), today,
          taxpayer->naturalPerson(), idgos);
      const auto facts = enforce::certificateFacts(db, rates, *taxpayer, balance,
                                                   enforce::readTaxpayerProperty(db, dir, idgos), request, kWorkYear);
      document.setRTFDest(scratch.filePath("Cert.rtf"));
      issued = enforce::IssueFiscalCertificate(document, interaction, memory, dir, facts, request);
    });
    if (issued) samples.push_back(ms);
  }
  if (samples.empty()) {
    std::fprintf(stderr, "no certificate was written\n");
    return 1;
  }
  std::printf("\nFiscal certificates: %zu taxpayers spread over the register, each read, computed and written:\n\n",
              samples.size());
  // The first opens the tables (the collections window before it has them open).
  const std::vector<double> later(samples.begin() + 1, samples.end());
  std::printf("| first ms | median ms | slowest ms after the first |\n|---|---|---|\n| %.1f | %.1f | %.1f |\n",
              samples.front(), median(later), later.empty() ? 0.0 : *std::max_element(later.begin(), later.end()));
  return 0;
}
