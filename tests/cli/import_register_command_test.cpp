// dajdor-cli import-register run as a program on a commune of gen-commune and
// the register gen-register wrote for it, from the ".rg1" backup and from the
// register's folder; refusals change nothing.
#include "cli/cli_run.h"

#include "store/sql_helpers.h"
#include "support/file_bytes.h"
#include "support/statement_rows.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace dajdor::testing {
namespace {

// The number of taxpayers gen-commune builds; the counts checked below are derived from it.
constexpr int kTaxpayers = 120;

// Starts a helper program from the build's binary directory and waits up to a minute for it. A
// timeout or a nonzero exit is recorded as a test failure, and the exit code is returned so SetUp
// can stop on it.
int runTool(const QString& tool, const QStringList& arguments) {
  QProcess p;
  p.start(QStringLiteral(DAJDOR_BIN_DIR "/") + tool, arguments);
  EXPECT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return p.exitCode();
}

class ImportRegisterCommandTest : public ::testing::Test {
 protected:
  // Generates a commune with 120 taxpayers in Data, then a register for it in RA along with its
  // .rg1 backup. The other arguments are passed to gen-register as they stand.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_EQ(runTool("gen-commune", {QString::number(kTaxpayers), data()}), 0);
    ASSERT_EQ(runTool("gen-register", {data(), registerDir(), "7", "--rg1", backup()}), 0);
  }
  QString data() const { return dir_.filePath("Data"); }
  QString registerDir() const { return dir_.filePath("RA"); }
  QString backup() const { return dir_.filePath("registru.rg1"); }
  // Runs import-register as ADMIN into dataDir. The source, either the backup file or the register
  // folder, is the positional argument; any extra options are appended after it.
  CliRun importFrom(const QString& source, const QString& dataDir, const QStringList& options = {}) {
    return cli(QStringList{dataDir, "import-register", "--user", "ADMIN", "--password", "482", source} + options);
  }
  // The query holds %1 in place of the table name. It is filled in for each data directory, so one
  // query text serves both the original and the copy.
  QStringList rows(const QString& dataDir, const QString& select, const QString& file) {
    engine::Database db(dataDir.toStdString());
    return statementRows(db, select.arg(sql::table(dataDir, file)));
  }
  QTemporaryDir dir_;
};

TEST_F(ImportRegisterCommandTest, TheBackupAndTheFolderGiveTheSameTaxpayersEachWithEveryPage) {
  // A byte copy of the freshly generated commune gives the folder import the same starting data as
  // the backup import, so the two results can be compared row by row.
  const QString copy = dir_.filePath("Copie");
  ASSERT_TRUE(QDir().mkpath(copy));
  for (const QString& name : QDir(data()).entryList(QDir::Files)) ASSERT_TRUE(QFile::copy(data() + "/" + name, copy + "/" + name));

  const CliRun fromBackup = importFrom(backup(), data());
  ASSERT_EQ(fromBackup.code, 0) << fromBackup.err.toStdString();
  EXPECT_EQ(fromBackup.out, "Preluarea s-a incheiat cu succes !\n");
  const CliRun fromFolder = importFrom(registerDir(), copy);
  ASSERT_EQ(fromFolder.code, 0) << fromFolder.err.toStdString();

  const QString all = "SELECT * FROM %1 ORDER BY IDGOS";
  const QStringList taxpayers = rows(data(), all, "Gospodar.dbf");
  EXPECT_EQ(rows(copy, all, "Gospodar.dbf"), taxpayers);
  EXPECT_EQ(rows(copy, all, "Pag2.dbf"), rows(data(), all, "Pag2.dbf"));
  // The cancelled households and those without a role stay out; the new ones
  // come in, among them those of the locality without a zone.
  EXPECT_GT(taxpayers.size(), kTaxpayers);
  // After the import, no taxpayer has a blank role or the role "0".
  EXPECT_EQ(rows(data(), "SELECT Count(*) FROM %1 WHERE ROL=\"\" OR ROL=\"0\"", "Gospodar.dbf"), QStringList{"0"});
  EXPECT_NE(rows(data(), "SELECT Count(*) FROM %1 WHERE SATUL=\"Cătun Nou\"", "Gospodar.dbf"), QStringList{"0"});
  const QStringList ids = rows(data(), "SELECT IDGOS FROM %1 ORDER BY IDGOS", "Gospodar.dbf");
  // Every page table must hold exactly one row per taxpayer, in the same IDGOS order as Gospodar.
  // The count after it, (120 + 49) / 50 = 3 cancelled entries in the register, must be unchanged
  // by the import.
  for (const char* page : {"Pag1.dbf", "Pag2.dbf", "Pag4.dbf", "Pag5.dbf", "Pag6.dbf", "Pag7.dbf", "Pag8.dbf"})
    EXPECT_EQ(rows(data(), "SELECT IDGOS FROM %1 ORDER BY IDGOS", page), ids) << page;
  // The register's folder is only read.
  EXPECT_EQ(rows(registerDir(), "SELECT Count(*) FROM %1 WHERE ANULAT=\"DA\"", "Identificare.dbf"),
            QStringList{QString::number((kTaxpayers + 49) / 50)});
}

TEST_F(ImportRegisterCommandTest, RefusalsExitOneAndChangeNothing) {
  {
    // Copies the role of entry 1 under the new IDID 99999, so importing from the folder meets a
    // doubled role. The block closes this database before any import runs.
    engine::Database ra(registerDir().toStdString(), engine::Database::Mode::Scratch);
    sql::execute(ra, "INSERT INTO " + sql::table(registerDir(), "Identificare.dbf") +
                         " (IDID, IDVOL, ROL) SELECT 99999, IDVOL, ROL FROM " +
                         sql::table(registerDir(), "Identificare.dbf") + " WHERE IDID=1");
  }
  // The same backup bytes under the name REGISTRU.RG1. The cases expect this copy to be refused,
  // while backup() itself imports.
  ASSERT_TRUE(QFile::copy(backup(), dir_.filePath("REGISTRU.RG1")));
  // Snapshot of every data file, compared after all the refusals to show that none of them changed
  // anything.
  const auto before = dataFiles(data());
  struct Case {
    QString source;
    QStringList options;
    int code;
    QString err;
  };
  // Exit 1 marks a refused source and exit 2 a command line that selects nothing. Messages are
  // matched as substrings, and stdout must stay empty.
  const QList<Case> cases{
      {registerDir(), {}, 1, "Problema in baza RA 2010: Exista in baza RA 1 de ROL-uri dublate!!"},
      {dir_.filePath("REGISTRU.RG1"), {}, 1,
       "Preluare date: Fisierul REGISTRU.RG1 nu este salvare a Registrului Agricol 2010!\n"},
      {dir_.filePath("lipsa"), {}, 1, "Fisierul lipsa nu este salvare a Registrului Agricol 2010!"},
      {backup(), {"--no-land", "--no-buildings"}, 2, "Nu ati selectat nimic!"},
  };
  for (const Case& c : cases) {
    const CliRun run = importFrom(c.source, data(), c.options);
    EXPECT_EQ(run.code, c.code) << c.source.toStdString();
    EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
  EXPECT_EQ(dataFiles(data()), before);
}

}  // namespace
}  // namespace dajdor::testing
