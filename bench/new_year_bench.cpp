// bench-new-year OLDDIR: the takeover of a previous year made by
// `gen-commune N OLDDIR --year 2013` into a missing new year, as the whole
// `dajdor-cli new-year` process (first-start tables, copies, purchases and
// sales, balances, swap, closing mark, printing), timed, with the process's
// peak memory. OLDDIR is copied first, so it is not modified.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kGoalSeconds = 60;
constexpr double kMemoryGoalMb = 600;

struct ChildRun {
  int status = -1;
  double seconds = 0;
  double peakMb = 0;
};

// Runs `arguments` with stdout discarded; its wall time and peak resident memory.
ChildRun runMeasured(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  ChildRun run;
  rusage usage{};
  ::wait4(pid, &run.status, 0, &usage);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMb = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2 || !QDir(argv[1]).exists()) {
    std::cerr << "Utilizare: bench-new-year DIRECTOR\n"
                 "  DIRECTOR: anul trecut scris de gen-commune N DIRECTOR --year 2013 (nu este modificat).\n";
    return 2;
  }
  QTemporaryDir work;
  const QString oldDir = work.filePath("Data2013"), newDir = work.filePath("Data2014");
  if (!work.isValid() || !QDir().mkpath(oldDir)) {
    std::cerr << "bench-new-year: nu pot crea un director temporar.\n";
    return 1;
  }
  const QDir source(QString::fromLocal8Bit(argv[1]));
  for (const QString& file : source.entryList(QDir::Files)) QFile::copy(source.filePath(file), oldDir + "/" + file);

  const std::string cli = (QCoreApplication::applicationDirPath() + "/dajdor-cli").toStdString();
  const ChildRun run = runMeasured({cli, newDir.toStdString(), "new-year", "--user", "ADMIN", "--password", "482",
                                    oldDir.toStdString()});
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
    std::cerr << "bench-new-year: dajdor-cli new-year a esuat (stare " << run.status << ").\n";
    return 1;
  }
  const bool met = run.seconds < kGoalSeconds && run.peakMb < kMemoryGoalMb;
  char line[240];
  std::snprintf(line, sizeof line,
                "\n| Takeover of %s | Time | Goal | Peak memory |\n|---|---:|---|---:|\n"
                "| dajdor-cli new-year | %.2f s | under %.0f s, under %.0f MB: %s | %.0f MB |\n",
                argv[1], run.seconds, kGoalSeconds, kMemoryGoalMb, met ? "met" : "MISSED", run.peakMb);
  std::cout << line;
  return met ? 0 : 1;
}
