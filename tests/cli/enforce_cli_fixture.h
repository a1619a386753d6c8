// A data directory for the enforcement commands: the tables they read and
// write, taxpayer 1 (role 7, ION POP) owing 51 lei of building tax, and the
// cashier CASIER / 22.
#pragma once

#include "cli/cli_run.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dajdor::testing {

class EnforceCliTest : public ::testing::Test {
 protected:
  void SetUp() override;

  QString data() const { return dir_.filePath("Data"); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  void writeModel(const QString& name, const QByteArray& text);
  // The command run by the cashier.
  CliRun run(const QString& command, const QStringList& rest);
  static QByteArray contents(const QString& path);

  QTemporaryDir dir_;
};

}  // namespace dajdor::testing
