// dajdor-cli new-year run as a program: a missing new year is made and takes
// the old year over, printing the carried Pag8 values and the new debts; the
// options leave Pag8 as it was; a new year with taxpayers or a wrong login is
// refused with nothing taken over.
#include "cli/cli_run.h"

#include "store/engine/database.h"
#include "store/schema.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "support/file_bytes.h"
#include "support/insert_row.h"
#include "users/users_file.h"

#include <QDir>
#include <QTemporaryDir>

namespace dajdor::testing {
namespace {

// Builds an old year, Data2013, with every schema table and one taxpayer (role 12 in DEALU). That
// taxpayer has a Pag8 value, a building-tax deposit of 30, a company-fee debt with 45 left and a
// purchase debit whose CAMP1 names the field NUEXIS. Data2014 is not created, so the command must
// make it.
class NewYearCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid() && QDir().mkpath(oldDir()));
    engine::Database db(oldDir().toStdString(), engine::Database::Mode::Scratch);
    for (const schema::Table& table : schema::tables())
      sql::execute(db, "CREATE TABLE " + sql::table(oldDir(), table.file) + " " + table.createList());
    const auto row = [&](const QString& file, const QList<QPair<QString, QString>>& values) {
      insertRow(db, oldDir(), file, values);
    };
    row("Gospodar.dbf", {{"IDGOS", "1"}, {"SATUL", sql::quote("DEALU")}, {"ROL", sql::quote("12")},
                         {"TIP", sql::quote("FIZICA")}});
    row("Pag8.dbf", {{"IDGOS", "1"}, {"LIN2", "77"}});
    row("SoldCalc.dbf", {{"IDRES", "1"}, {"IDGOS", "1"}, {"GRUPA", sql::quote("Impozit pe cladiri")}, {"DEPOZ", "30"}});
    row("Datorii.dbf", {{"IDDAT", "1"}, {"IDGOS", "1"}, {"GRUPA", sql::quote("Taxa firma")},
                        {"DENUM", sql::quote("Taxa firma")}, {"DINDATA", sql::date(QDate(2013, 3, 5))},
                        {"REST", "45"}, {"TIP", sql::quote("M")}});
    row("Debit.dbf", {{"IDDEB", "4"}, {"IDGOS", "1"}, {"NR", "9"}, {"CATEG", sql::quote("Cumparare")},
                      {"FISIER", sql::quote("PAG1")}, {"CAMP1", sql::quote("NUEXIS")}, {"VAL1", sql::quote("2")}});
    // Sets the SERVER IDDAT counter to 500; the carried debt below comes out with IDDAT 500.
    SettingsFile(oldDir() + "/Dajdor.set").WriteCounter("SERVER", "IDDAT", "500");
    UsersFile users = UsersFile::inDirectory(oldDir());
    users.createWithFirstAdministrator();
    users.append({"CASIER", "22", UserLevel::Cashier, ""});
  }
  QString oldDir() const { return dir_.filePath("Data2013"); }
  QString newDir() const { return dir_.filePath("Data2014"); }
  // Defaults to the first administrator, ADMIN / 482. The new year is the command's data directory
  // and the old year its positional argument.
  CliRun newYear(const QStringList& extra = {}, const QString& user = "ADMIN", const QString& password = "482") {
    return cli(QStringList{newDir(), "new-year", "--user", user, "--password", password, oldDir()} + extra);
  }
  QTemporaryDir dir_;
};

const QString kClosing = "Importul s-a incheiat cu succes! Porniti programul din nou!\n";
const QString kPag8Header =
    "IDGOS\tLIN1\tLIN2\tLIN3\tLIN4\tLIN5\tLIN6\tLIN7\tLIN8\tLIN9\tLIN10\tLIN11\tPEN1\tPEN2\tPEN3\tPEN4\tSOLD1\tSOLD2\tSOLD3"
    "\tSOLD4\n";
const QString kDebtsHeader =
    "IDDAT\tIDGOS\tDINDATA\tSATUL\tROL\tGRUPA\tDENUM\tDOCJUS\tNR\tSUMA\tREST\tREDUC\tUM\tCANT\tREDUCP\tSCUTIT\tTIP\tSUMA2"
    "\tRESTINI\n";

TEST_F(NewYearCommandTest, AMissingNewYearIsMadeAndTakesTheOldYearOver) {
  const CliRun run = newYear();
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // Pag8 is rebuilt from zeros: the old 77 in LIN2 is gone, and the deposit of 30 lands in the
  // eighteenth column, SOLD2. The debt is carried with REST and RESTINI both 45, UM buc and CANT
  // 1.
  EXPECT_EQ(run.out, kClosing + kPag8Header + "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t30\t0\t0\n" +
                         kDebtsHeader + "500\t1\t05.03.2013\tDEALU\t12\tTaxa firma\tTaxa firma\t\t0\t0\t45\t0\tbuc\t1\t0\t0\tM\t0\t45\n");
  // The debit naming the field NUEXIS is reported on stderr together with its taxpayer, yet the
  // run still exits 0.
  EXPECT_TRUE(run.err.contains("Contribuabilul IDGOS 1 (ROL 12, DEALU), Cumparare nr. 9")) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("campul NUEXIS")) << run.err.toStdString();
  // The old year is marked ADMINBLOCAT2013 = DA, and the new year's s.mpg must match the old one
  // byte for byte.
  EXPECT_EQ(SettingsFile(oldDir() + "/Dajdor.set").ReadSetting("SERVER", "ADMINBLOCAT2013"), "DA");
  EXPECT_EQ(readBytes(newDir() + "/s.mpg"), readBytes(oldDir() + "/s.mpg"));
}

TEST_F(NewYearCommandTest, WithoutBothArrearsOptionsPag8StaysAsLastYearAndNoDebtIsMade) {
  const CliRun run = newYear({"--no-arrears", "--no-fees"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  // With both options, Pag8 comes over exactly as it was, 77 in LIN2 and every other column empty,
  // and the debts list has only its header.
  EXPECT_EQ(run.out, kClosing + kPag8Header + "1\t\t77\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n" + kDebtsHeader);
}

TEST_F(NewYearCommandTest, ANewYearWithTaxpayersOrAWrongLoginIsRefused) {
  // No users file in the new year: only the first administrator gets in.
  const CliRun cashier = newYear({}, "CASIER", "22");
  EXPECT_EQ(cashier.code, 1);
  EXPECT_TRUE(cashier.err.contains("Utilizator sau parola gresita")) << cashier.err.toStdString();
  // The administrator run creates the new year. Its files are snapshot so the refused second run
  // can be shown to leave every one of them unchanged.
  ASSERT_EQ(newYear().code, 0);
  const QMap<QString, QByteArray> taken = dataFiles(newDir());
  const CliRun again = newYear();
  EXPECT_EQ(again.code, 1);
  EXPECT_TRUE(again.err.contains("contine deja contribuabili")) << again.err.toStdString();
  EXPECT_EQ(dataFiles(newDir()), taken);
}

}  // namespace
}  // namespace dajdor::testing
