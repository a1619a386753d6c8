// dajdor-cli cash-register, payments-list and centraliser run as a program: the
// workbooks they write, their balances, the cashier restriction and their refusals.
#include "cli/cli_run.h"
#include "sheet/workbook.h"
#include "store/qt_printers.h"
#include "store/schema.h"
#include "store/sql_helpers.h"
#include "users/users_file.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

// Fixture for the cash commands. It builds a data directory with three tables, five documents and
// two cash movements, and a users file holding the first administrator and a cashier "CASIER"
// whose password is "22".
class CashCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(data()));
    // The database is opened on the data folder itself, so the tables created below live in the
    // same folder that each command later gets as its DIR argument.
    engine::Database db(data().toStdString());
    // Each table is created from the column list the schema gives for that file name.
    for (const QString file : {"Gospodar.dbf", "Chitante.dbf", "RegCasa.dbf"})
      sql::execute(db, "CREATE TABLE " + sql::table(data(), file) + " " + schema::findTable(file)->createList());
    // One counter is shared by both lambdas, so the seven rows get IDs 1 to 7 with no ID repeated
    // across Chitante and RegCasa.
    int id = 0;
    const auto document = [&](const QDate& day, const QString& cashier, int total, const QString& tip) {
      ++id;
      sql::execute(db, "INSERT INTO " + sql::table(data(), "Chitante.dbf") + " (IDCHIT, DATAI, INCANUME, TOTAL, TIP) VALUES (" +
                           sql::number(id) + ", " + sql::date(day) + ", " + sql::quote(cashier) + ", " +
                           sql::number(total) + ", " + sql::quote(tip) + ")");
    };
    const auto movement = [&](const QDate& day, const QString& text, int paid, int received, const QString& cashier) {
      ++id;
      sql::execute(db, "INSERT INTO " + sql::table(data(), "RegCasa.dbf") +
                           " (IDRC, DATAI, DOCJUS, PLATIT, INCASAT, INCANUME) VALUES (" + sql::number(id) + ", " +
                           sql::date(day) + ", " + sql::quote(text) + ", " + sql::number(paid) + ", " +
                           sql::number(received) + ", " + sql::quote(cashier) + ")");
    };
    // This is the only document dated before kDay. It is why "Sold precedent" is 1000 both for
    // everyone and for CASIER alone.
    document(kDay.addDays(-1), "CASIER", 1000, "C");
    document(kDay, "CASIER", 500, "C");
    // A negative "O" document of CASIER. It counts against the receipts: the whole day's received
    // total is 500 - 120 + 70 = 450, and CASIER's alone is 500 - 120 = 380.
    document(kDay, "CASIER", -120, "O");
    document(kDay, "ALT CASIER", 70, "C");
    // The "V" document of 400 appears in neither received total, so the register leaves it out.
    document(kDay, "ALT CASIER", 400, "V");
    // CASIER's payment of 600. It makes CASIER's paid total 600 and, together with the 25 below,
    // the day's paid total 625.
    movement(kDay, "Depunere la banca", 600, 0, "CASIER");
    movement(kDay, "Dispozitie de plata 3", 25, 0, "ALT CASIER");
    UsersFile users = UsersFile::inDirectory(data());
    users.createWithFirstAdministrator();
    // A cashier-level login. The tests use it to check that its results are narrowed to its own
    // documents and movements.
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }

  QString data() const { return dir_.filePath("Data"); }
  QString out(const QString& name) const { return dir_.filePath(name); }

  // Puts the data folder and the command first, then the login, then the command's own arguments.
  // It logs in as the first administrator unless another user is given.
  CliRun run(const QString& command, const QStringList& rest, const QString& user = "ADMIN",
             const QString& password = UsersFile::kFirstAdminPassword) {
    return cli(QStringList{data(), command, "--user", user, "--password", password} + rest);
  }
  // Column `column` of the rows from 9 (the register) or 8 (the list) down to the totals.
  static QStringList column(const QString& file, int first, int column) {
    sheet::Workbook book(file.toStdString());
    sheet::Worksheet& s = book.sheet(0);
    QStringList cells;
    // The 50-row cap ends the scan even when no "TOTAL" row is found, so a broken workbook yields
    // at most 50 cells instead of an endless loop.
    for (int row = first; s.text(row, 3) != "TOTAL" && row < first + 50; ++row)
      cells.append(QString::fromStdString(s.text(row, column)));
    return cells;
  }

  // The day of the fixture's rows, written as "07.04.2026" in the commands.
  static inline const QDate kDay{2026, 4, 7};
  // Holds the Data folder and, next to it, every workbook the tests ask for. Outputs therefore
  // never land inside the data directory.
  QTemporaryDir dir_;
};

TEST_F(CashCommandsTest, TheDaysRegisterIsWrittenWithItsBalances) {
  // An administrator with no --cashier option gets the register of all cashiers for the day.
  const CliRun all = run("cash-register", {"07.04.2026", "--out", out("all.xlsx")});
  ASSERT_EQ(all.code, 0) << all.err.toStdString();
  // Traced from the fixture: received 450, paid 600 + 25 = 625, and carried forward 1000 + 450 -
  // 625 = 825. The four operations are the rows checked just below.
  EXPECT_EQ(all.out, "Registru de casa 07.04.2026\nSold precedent\t1000\nOperatiuni\t4\nTotal incasat\t450\n"
                     "Total platit\t625\nDe reportat\t825\nFisier\t" + out("all.xlsx") + "\n");
  // The rows pair a "Centralizator zilnic" line with a movement. The ALT CASIER pair comes before
  // the CASIER pair.
  EXPECT_EQ(column(out("all.xlsx"), 9, 2),
            QStringList({"Centralizator zilnic", "Dispozitie de plata 3", "Centralizator zilnic", "Depunere la banca"}));

  // The cashier asks for its own register: 2 operations, received 380, paid 600, and carried
  // forward 1000 + 380 - 600 = 780.
  const CliRun one = run("cash-register", {"07.04.2026", "--cashier", "CASIER", "--out", out("one.xlsx")}, "CASIER", "22");
  ASSERT_EQ(one.code, 0) << one.err.toStdString();
  EXPECT_TRUE(one.out.contains("Sold precedent\t1000\nOperatiuni\t2\nTotal incasat\t380\nTotal platit\t600\nDe reportat\t780\n"))
      << one.out.toStdString();
  // Column 3 of both register rows names the cashier, so no ALT CASIER row leaked into the
  // cashier's register.
  EXPECT_EQ(column(out("one.xlsx"), 9, 3), QStringList({"CASIER", "CASIER"}));
  EXPECT_EQ(sheet::Workbook(out("one.xlsx").toStdString()).sheet(0).text(15, 2), "CASIER");  // under "Casier,", below the two rows
}

TEST_F(CashCommandsTest, ThePaymentsListOfACashierHoldsOnlyTheirPayments) {
  // The whole of April covers both movements of kDay.
  const CliRun admin = run("payments-list", {"01.04.2026", "30.04.2026", "--out", out("admin.xlsx")});
  ASSERT_EQ(admin.code, 0) << admin.err.toStdString();
  EXPECT_EQ(column(out("admin.xlsx"), 8, 3), QStringList({"Depunere la banca", "Dispozitie de plata 3"}));
  // No --cashier option is given, yet the cashier's list holds only its own payment of 600. The
  // restriction comes from the login alone.
  const CliRun cashier = run("payments-list", {"01.04.2026", "30.04.2026", "--out", out("own.xlsx")}, "CASIER", "22");
  ASSERT_EQ(cashier.code, 0) << cashier.err.toStdString();
  EXPECT_EQ(column(out("own.xlsx"), 8, 3), QStringList({"Depunere la banca"}));
}

TEST_F(CashCommandsTest, CentralisersCountTheirRowsAndACashierGetsHisOwnDocuments) {
  // One centraliser run: its subcommand and options, the login, and the row count expected on the
  // last line of output.
  struct Case {
    QStringList rest;
    QString user, password;
    QString lastLine;
  };
  const QList<Case> cases = {
      {{"by-cashier"}, "ADMIN", "482", "Randuri: 3"},
      {{"by-cashier", "--cashier", "ALT CASIER"}, "ADMIN", "482", "Randuri: 1"},
      {{"by-cashier", "--cashier", "ALT CASIER"}, "CASIER", "22", "Randuri: 2"},
      {{"by-account-number"}, "ADMIN", "482", "Randuri: 4"},
      {{"by-account-number", "--with-transfers"}, "ADMIN", "482", "Randuri: 5"},
      {{"by-account-number", "--with-transfers"}, "CASIER", "22", "Randuri: 3"},
      {{"accounts-cashiers", "--with-transfers"}, "CASIER", "22", "Randuri: 2"},
      {{"compensations"}, "ADMIN", "482", "Randuri: 0"},
      {{"by-account-name"}, "ADMIN", "482", "Randuri: 4"},
      {{"by-account-name", "--with-transfers"}, "CASIER", "22", "Randuri: 3"},
      {{"accounts-totals", "--with-transfers"}, "CASIER", "22", "Randuri: 1"},
      {{"arrears-collected"}, "ADMIN", "482", "Randuri: 0"},
  };
  // Lists the data folder's files with their size and change time to the millisecond, so any file
  // written or touched there shows up as a difference.
  const auto directory = [&] {
    QStringList files;
    for (const QFileInfo& f : QDir(data()).entryInfoList(QDir::Files))
      files << f.fileName() + " " + QString::number(f.size()) + " " + f.lastModified().toString(Qt::ISODateWithMs);
    return files;
  };
  // Taken once before all cases, so a write by any single case fails the final comparison.
  const QStringList before = directory();
  for (const Case& c : cases) {
    SCOPED_TRACE((c.user + " " + c.rest.join(' ')).toStdString());
    // The name is built from the subcommand, its options and the user, so each case gets its own
    // output file. For example, the second case gives "by-cashier_--cashier_ALT CASIERADMIN.xlsx".
    const QString file = out(c.rest.join('_') + c.user + ".xlsx");
    // The subcommand must come first, then the period and --out. The case's remaining options are
    // appended after them.
    const CliRun r = run("centraliser", QStringList{c.rest.first(), "01.04.2026", "30.04.2026", "--out", file} + c.rest.mid(1),
                         c.user, c.password);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The row count is the line after the file line and ends the output.
    EXPECT_TRUE(r.out.endsWith("Fisier\t" + file + "\n" + c.lastLine + "\n")) << r.out.toStdString();
    EXPECT_TRUE(QFile::exists(file));
  }
  EXPECT_EQ(directory(), before);  // nothing written to the directory
}

TEST_F(CashCommandsTest, RefusalsWriteNoWorkbook) {
  struct Case {
    QString command;
    QStringList rest;
    QString user, password;
    // Exit code 2 is used in these cases for command-line mistakes, and 1 for a failed login.
    int code;
    QString err;
  };
  // Every case targets the same path. Because no case may create it, checking after each case is
  // enough to catch the one that does.
  const QString file = out("refused.xlsx");
  const QList<Case> cases = {
      {"cash-register", {"7.4.26", "--out", file}, "ADMIN", "482", 2, "Ziua nu este de forma ZZ.LL.AAAA"},
      {"cash-register", {"07.04.2026"}, "ADMIN", "482", 2, "--out"},
      {"cash-register", {"07.04.2026", "--out", file}, "CASIER", "nu", 1, "Utilizator sau parola gresita."},
      {"payments-list", {"30.04.2026", "01.04.2026", "--out", file}, "ADMIN", "482", 2, "Perioada incorecta!"},
      {"payments-list", {"01.04.2026", "--out", file}, "ADMIN", "482", 2, "Dati perioada"},
      {"payments-list", {"01.04.2026", "30.04.2026", "--out", file, "--fast"}, "ADMIN", "482", 2, "--fast"},
      {"centraliser", {"by-village", "01.04.2026", "30.04.2026", "--out", file}, "ADMIN", "482", 2,
       "Centralizator necunoscut: by-village"},
      {"centraliser", {"by-cashier", "30.04.2026", "01.04.2026", "--out", file}, "ADMIN", "482", 2, "Perioada incorecta!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.command + " " + c.rest.join(' ')).toStdString());
    const CliRun r = run(c.command, c.rest, c.user, c.password);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file));
  }
}

TEST_F(CashCommandsTest, TheDirectorysTemplateIsUsedTheProgramsOneWhenItIsMissingADamagedOneIsReported) {
  // No template in the directory: the program's own.
  ASSERT_EQ(run("cash-register", {"07.04.2026", "--out", out("own.xlsx")}).code, 0);
  // With no RegCasa.xlsx in Data, the built-in template is used. Its title sits at row 3, column
  // 3.
  EXPECT_EQ(sheet::Workbook(out("own.xlsx").toStdString()).sheet(0).text(3, 3), "REGISTRU DE CASA");
  // Using the built-in template copies nothing into the data directory.
  EXPECT_TRUE(QDir(data()).entryList({"*.xlsx"}).isEmpty());  // nothing written to the directory

  // The data directory's own template. When this file exists, it is taken instead of the built-in
  // one.
  const QString model = QDir(data()).filePath("RegCasa.xlsx");
  QFile damaged(model);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  // These bytes are not a workbook, so reading the template must fail.
  damaged.write("edited badly");
  damaged.close();
  const CliRun r = run("cash-register", {"07.04.2026", "--out", out("damaged.xlsx")});
  EXPECT_EQ(r.code, 1);
  // The error names the damaged template's path, so the user knows which file to repair.
  EXPECT_TRUE(r.err.contains(model)) << r.err.toStdString();
  // A failed template read leaves no partial output behind.
  EXPECT_FALSE(QFile::exists(out("damaged.xlsx")));
}

}  // namespace
}  // namespace dajdor::testing
