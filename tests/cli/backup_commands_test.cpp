// dajdor-cli backup, check-archive and restore run as a program: the files
// saved and written are printed with their sizes, and every refusal leaves the
// data directory and an existing archive as they were.
#include "cli/cli_run.h"
#include "users/users_file.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

// Runs the command-line program against a temporary data directory holding a 9-byte, a 70000-byte
// and an empty file, plus a users file with the first administrator and a cashier. as() passes the
// data directory, command, credentials and file to cli and returns its exit code and outputs.
// snapshot() reads the data files by name so each test can compare the directory before and after
// a command.
class BackupCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(data()));
    writeBytes(data() + "/Gospodar.dbf", "taxpayers");
    writeBytes(data() + "/Pag1.dbf", QByteArray(70000, 'p'));
    writeBytes(data() + "/Gol.dbf", "");
    UsersFile users = UsersFile::inDirectory(data());
    users.createWithFirstAdministrator();
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }
  QString data() const { return dir_.filePath("Data"); }
  QString archive() const { return dir_.filePath("seara.d14"); }
  QMap<QString, QByteArray> snapshot() const { return dataFiles(data()); }
  CliRun as(const QString& user, const QString& password, const QString& command, const QString& file) {
    return cli({data(), command, "--user", user, "--password", password, file});
  }
  QTemporaryDir dir_;
};

TEST_F(BackupCommandsTest, BackupCheckAndRestoreBringBackTheSavedFiles) {
  auto saved = snapshot();
  saved.remove("Gol.dbf");  // an empty file is not archived
  const CliRun backup = as("ADMIN", "482", "backup", archive());
  ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
  // s.mpg's size is taken from the snapshot, since only the other files' contents are fixed here.
  const QString listing = QString("Gospodar.dbf\t9\nPag1.dbf\t70000\ns.mpg\t%1\n").arg(saved["s.mpg"].size());
  EXPECT_EQ(backup.out, listing);

  // Changes made after the backup: check-archive still lists the archive's content, and restore
  // must bring Gospodar.dbf back and drop Extra.dbf.
  writeBytes(data() + "/Gospodar.dbf", "changed after the backup");
  writeBytes(data() + "/Extra.dbf", "made after the backup");
  const CliRun check = cli({data(), "check-archive", archive()});
  EXPECT_EQ(check.code, 0) << check.err.toStdString();
  EXPECT_EQ(check.out, listing);

  const CliRun restore = as("ADMIN", "482", "restore", archive());
  ASSERT_EQ(restore.code, 0) << restore.err.toStdString();
  EXPECT_EQ(restore.out, listing);
  EXPECT_EQ(snapshot(), saved);
  // Restore leaves no working directory beside Data.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Data"});
}

TEST_F(BackupCommandsTest, RefusalsLeaveTheDataAndTheOldArchive) {
  // A file at the archive path that the program does not recognise as an archive. Backup must
  // leave it unchanged, and restore and check-archive must fail on it.
  writeBytes(archive(), "an older archive");
  const auto before = snapshot();

  const CliRun replace = as("ADMIN", "482", "backup", archive());
  EXPECT_EQ(replace.code, 1);
  EXPECT_TRUE(replace.err.contains("Vreti sa inlocuiti salvarea")) << replace.err.toStdString();
  EXPECT_EQ(readBytes(archive()), "an older archive");

  const CliRun cashier = as("CASIER", "22", "restore", archive());
  EXPECT_EQ(cashier.code, 1);
  EXPECT_TRUE(cashier.err.contains("nu are dreptul sa restaureze")) << cashier.err.toStdString();

  const CliRun foreign = as("ADMIN", "482", "restore", archive());
  EXPECT_EQ(foreign.code, 1);
  EXPECT_TRUE(foreign.err.contains("Datele actuale au ramas neschimbate")) << foreign.err.toStdString();

  const CliRun check = cli({data(), "check-archive", archive()});
  EXPECT_EQ(check.code, 1);
  EXPECT_TRUE(check.err.contains("nu este o arhiva Dajdor")) << check.err.toStdString();

  // None of the four refusals changed a data file.
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace dajdor::testing
