// dajdor-cli listing run as a program: the names from the catalogue, the rows
// written, the refusals, and a result held open left alone.
#include "cli/cli_run.h"
#include "register/taxpayer_fixture.h"

#include "register/taxpayer_register.h"
#include "sheet/workbook.h"
#include "store/table_names.h"
#include "support/insert_row.h"
#include "users/users_file.h"

#include <QDate>
#include <QFile>

namespace dajdor::testing {
namespace {

// Adds three taxpayers in village DEAL, with roles 9, 10 and X, each with exemptVehicles set. It
// also writes the users file holding the cashier that every listing runs as.
class ListingCommandTest : public TaxpayerTest {
 protected:
  void SetUp() override {
    TaxpayerTest::SetUp();
    for (const auto& [role, name] : {std::pair{"9", "ANA"}, {"10", "BOB"}, {"X", "DAN"}}) {
      reg::Taxpayer t = person("DEAL", role, name);
      t.exemptVehicles = true;
      reg::AddTaxpayer(*db_, dataDir(), *settings_, t, rates_);
    }
    UsersFile users = UsersFile::inDirectory(dataDir());
    users.createWithFirstAdministrator();
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }
  // Every listing runs as CASIER / 22 on the fixture's data directory; the list name and its
  // options follow.
  CliRun listing(const QStringList& arguments) {
    return cli(QStringList{dataDir(), "listing", "--user", "CASIER", "--password", "22"} + arguments);
  }
  // Output paths are in the temporary directory, beside the data folder and not inside it.
  QString out(const QString& name = "Lista.xlsx") const { return dir_.filePath(name); }
};

TEST_F(ListingCommandTest, HelpListsTheCatalogueAndARunEndsWithItsRows) {
  const CliRun help = cli({dataDir(), "listing", "--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.contains("NUME: fines-taxes, exemptions, vehicles, heavy-vehicles, buildings-table,"))
      << help.out.toStdString();

  // A range of 9 to 10 compares numbers; the role "X" is not a number and passes.
  const CliRun run = listing({"exemptions", "--from-role", "9", "--to-role", "10", "--out", out()});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // The range 9 to 10 keeps roles 9 and 10, and X passes as a non-number, so there are 3 rows. The
  // count is always on the third output line.
  EXPECT_EQ(run.out, "Lista scutiri fara borderou\nFisier\t" + out() + "\nRanduri: 3\n");
  EXPECT_TRUE(QFile::exists(out()));
  // With 10 to 10, role 9 drops out, leaving 10 and X: 2 rows.
  EXPECT_EQ(listing({"exemptions", "--from-role", "10", "--to-role", "10", "--out", out()}).out.split('\n').value(2),
            "Randuri: 2");
}

// A file with a lock file named .~lock.Lista.xlsx# beside it counts as held open. The run must
// leave that file's bytes alone and write to the next free name, Lista0.xlsx.
TEST_F(ListingCommandTest, AResultHeldOpenIsLeftAndTheNextFreeNameTaken) {
  QFile held(out());
  ASSERT_TRUE(held.open(QIODevice::WriteOnly));
  held.write("deschis");
  held.close();
  QFile lock(out(".~lock.Lista.xlsx#"));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  const CliRun run = listing({"vehicles", "--out", out()});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("Fisier\t" + out("Lista0.xlsx") + "\n")) << run.out.toStdString();
  ASSERT_TRUE(held.open(QIODevice::ReadOnly));
  EXPECT_EQ(held.readAll(), "deschis");
  EXPECT_TRUE(QFile::exists(out("Lista0.xlsx")));
}

TEST_F(ListingCommandTest, ABordereauWithoutNumberIsTheRowsWhoseNumberIsBlank) {
  // Inserts a Paza debit dated 1 February 2014 for the taxpayer with the given role. When number
  // is empty, NR is left out of the insert, so the column keeps the table's default.
  const auto debit = [&](const char* role, std::int64_t amount, std::optional<std::int64_t> number) {
    const std::int64_t idgos = sql::scalar(*db_, "SELECT IDGOS FROM " + sql::table(dataDir(), tables::Gospodar) +
                                                     " WHERE ROL=" + sql::quote(role));
    QList<QPair<QString, QString>> values{{"IDGOS", sql::number(idgos)}, {"GRUPA", sql::quote("Paza")},
                                          {"DINDATA", sql::date({2014, 2, 1})}, {"SUMAINI", sql::number(amount)}};
    if (number) values.append(qMakePair(QStringLiteral("NR"), sql::number(*number)));
    insertRow(*db_, dataDir(), tables::Debit, values);
  };
  // Two debits without a number, for roles 9 and 10, and one numbered 4 for role 9.
  debit("9", 30, std::nullopt);
  debit("9", 50, 4);
  debit("10", 20, std::nullopt);
  const QStringList bordereau{"bordereau-list", "--type", "BD", "--from", "01.01.2014", "--to", "31.12.2014"};
  // Without --number, the list holds only the two debits whose NR is blank.
  const CliRun blank = listing(bordereau + QStringList{"--out", out()});
  ASSERT_EQ(blank.code, 0) << blank.err.toStdString();
  EXPECT_EQ(blank.out, "Lista borderouri\nFisier\t" + out() + "\nRanduri: 2\n");
  // A second output name is used because Lista.xlsx is already there from the run above.
  const CliRun four = listing(bordereau + QStringList{"--number", "4", "--out", out("Patru.xlsx")});
  EXPECT_EQ(four.out.split('\n').value(2), "Randuri: 1") << four.err.toStdString();
}

TEST_F(ListingCommandTest, RefusalsWriteNoFile) {
  struct Case {
    QStringList arguments;
    int code;
    QString err;
  };
  // Code 2 is for options the command rejects and 1 for a valid request with nothing to list. Only
  // the first stderr line is compared. 1234567 has seven digits, one more than the six allowed,
  // and 31.02.2014 is not a real date.
  const QList<Case> cases{
      {{"nothing", "--out", out()}, 2, "Lista necunoscuta: nothing"},
      {{"exemptions"}, 2, "Dati numele listei si --out FISIER.xlsx (sau --pdf FISIER.pdf)."},
      {{"exemptions", "--pdf", out("a.pdf")}, 2, "Lista exemptions nu se tipareste; dati --out FISIER.xlsx."},
      {{"fines-taxes", "--out", out()}, 2, "Lista fines-taxes cere --group."},
      {{"bordereau-list", "--from", "01.01.2014", "--to", "31.12.2014", "--out", out()}, 2,
       "Lista bordereau-list cere --type BD sau BS."},
      {{"bordereaux-cumulated", "--out", out()}, 2,
       "Lista bordereaux-cumulated cere perioada: --from ZZ.LL.AAAA --to ZZ.LL.AAAA."},
      {{"exemptions", "--from-role", "10", "--to-role", "3", "--out", out()}, 2, "Interval incorect!"},
      {{"exemptions", "--from-role", "1234567", "--out", out()}, 2,
       "Rolurile intervalului sunt numere de cel mult 6 cifre."},
      {{"exemptions", "--person", "ALTA", "--out", out()}, 2, "--person este FIZICA sau JURIDICA."},
      {{"exemptions", "--date", "31.02.2014", "--out", out()}, 2, "--date nu este de forma ZZ.LL.AAAA."},
      {{"fines-taxes", "--group", "Amenzi", "--out", out()}, 1,
       "Lista Amenzi / Taxe: Nu exista nici un ROL in intervalul specificat!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CliRun run = listing(c.arguments);
    EXPECT_EQ(run.code, c.code);
    EXPECT_EQ(run.err.split('\n').first(), c.err);
    // No case may create Lista.xlsx, the output path most cases name.
    EXPECT_FALSE(QFile::exists(out()));
  }
}

// The ROL register, printable: each taxpayer's ledger to a PDF or a workbook.
TEST_F(ListingCommandTest, TheRolRegisterIsWrittenAsAPdfOrAWorkbook) {
  // The three DEAL taxpayers give three rows. The PDF is recognised by its %PDF- header.
  const CliRun pdf = listing({"rol-register", "--village", "DEAL", "--pdf", out("Rol.pdf")});
  ASSERT_EQ(pdf.code, 0) << pdf.err.toStdString();
  EXPECT_EQ(pdf.out, "Registrul de ROL\nFisier\t" + out("Rol.pdf") + "\nRanduri: 3\n");
  QFile printed(out("Rol.pdf"));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  EXPECT_TRUE(printed.read(5) == "%PDF-");
  // Role range 10 to 10 gives 2 rows, as in the exemptions list: role 10 plus the non-numeric X.
  EXPECT_EQ(listing({"rol-register", "--from-role", "10", "--to-role", "10", "--out", out()}).out.split('\n').value(2),
            "Randuri: 2");

  // VALE has no taxpayers, so the command refuses with 1 and writes no PDF.
  const CliRun none = listing({"rol-register", "--village", "VALE", "--pdf", out("Nimic.pdf")});
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.err.split('\n').first(), "Selectare ROL-uri: Nu exista nici un ROL in intervalul specificat!");
  EXPECT_FALSE(QFile::exists(out("Nimic.pdf")));
}

// Without --checked, arrears lists all three DEAL taxpayers; with it, none. collection-detailed
// lists all three only when those without debts and with credits are included.
TEST_F(ListingCommandTest, TheArrearsAndCollectionListsTakeTheirDialogsOptions) {
  struct Case {
    QStringList arguments;
    QString rows;
  };
  // Nobody of this register carried anything into the year or owes anything.
  const QList<Case> cases{
      {{"arrears", "--village", "DEAL"}, "Randuri: 3"},
      {{"arrears", "--village", "DEAL", "--checked"}, "Randuri: 0"},
      {{"credits", "--from-role", "9", "--to-role", "9", "--checked"}, "Randuri: 0"},
      {{"arrears-by-address"}, "Randuri: 0"},
      {{"collection-detailed", "--date", "15.10.2014"}, "Randuri: 0"},
      {{"collection-detailed", "--date", "15.10.2014", "--with-no-debts", "--with-credits"}, "Randuri: 3"},
      {{"collection-rate"}, "Randuri: 0"},
  };
  // Only the row count on the third output line is compared. The file is removed after each case
  // so that every run starts with no Lista.xlsx present.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CliRun run = listing(c.arguments + QStringList{"--out", out()});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.split('\n').value(2), c.rows);
    EXPECT_TRUE(QFile::remove(out()));
  }
  // A village with no taxpayers is refused with 1, and the message names the village.
  const CliRun empty = listing({"collection-detailed", "--village", "VALE", "--out", out()});
  EXPECT_EQ(empty.code, 1);
  EXPECT_EQ(empty.err.split('\n').first(), "Lista de incasat: Nu exista nici un ROL in VALE!");
  EXPECT_FALSE(QFile::exists(out()));
}

// Without --date a list is dated as its dialog would be: TAddListDeInc and a list
// without a dialog today, not the work year's last day.
TEST_F(ListingCommandTest, WithoutADateTheListsTakeTheirDialogsPreset) {
  // The expected text is built from today's date when the test runs, so the test holds on any day.
  const QString today = "la data de " + QDate::currentDate().toString("dd.MM.yyyy");
  // Each list is paired with the row and column, in the workbook's own indexing, of the cell that
  // carries its date.
  const QList<std::pair<QStringList, std::pair<int, int>>> lists{{{"collection-rate"}, {3, 4}},
                                                                   {{"collection-detailed", "--with-no-debts"}, {5, 3}}};
  for (const auto& [arguments, cell] : lists) {
    SCOPED_TRACE(arguments.first().toStdString());
    const CliRun run = listing(arguments + QStringList{"--out", out()});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    sheet::Workbook book(out().toStdString());
    EXPECT_EQ(QString::fromStdString(book.sheet(0).text(cell.first, cell.second)), today);
    EXPECT_TRUE(QFile::remove(out()));
  }
}

}  // namespace
}  // namespace dajdor::testing
