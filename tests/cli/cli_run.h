// Running the dajdor-cli program as a test drives it: exit code, stdout, stderr.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace dajdor::testing {

struct CliRun {
  int code = -1;
  QString out, err;
};

// What the program gets besides its arguments.
struct CliInput {
  QByteArray standardInput;
  QStringList environment;  // NAME=VALUE added to the test's own
  QString workingDirectory;
};

inline CliRun cli(const QStringList& arguments, const CliInput& input = {}) {
  QProcess p;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& pair : input.environment) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
  p.setProcessEnvironment(environment);
  if (!input.workingDirectory.isEmpty()) p.setWorkingDirectory(input.workingDirectory);
  p.start(QStringLiteral(DAJDOR_BIN_DIR "/dajdor-cli"), arguments);
  p.write(input.standardInput);
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace dajdor::testing
