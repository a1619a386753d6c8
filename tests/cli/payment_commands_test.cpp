// dajdor-cli pay, receipt and cancel run as a program: what is stored and
// printed, the refusals that store nothing, and the receipt as PDF.
#include "cli/cli_run.h"
#include "admin/settings_catalogue.h"
#include "store/create_tables.h"
#include "store/qt_printers.h"
#include "store/scripted_interaction.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "support/external_tool.h"
#include "support/statement_rows.h"
#include "users/users_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dajdor::testing {
namespace {

class PaymentCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir().mkpath(data()));
    {
      // The block closes the database and the settings file before any command runs on them.
      engine::Database db(data().toStdString());
      SettingsFile settings(data() + "/Dajdor.set");
      ScriptedInteraction ui;
      CreateTables(db, data(), admin::initialIniRows(), settings, ui);
      sql::execute(db, "INSERT INTO " + sql::table(data(), "Gospodar.dbf") +
                           " (IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, NOTAX) VALUES (1, " + sql::quote("DEALU") +
                           ", " + sql::quote("7") + ", " + sql::quote("POPESCU ION") + ", " +
                           sql::quote("1800101221144") + ", " + sql::quote("Str. Morii 4") + ", " +
                           sql::quote("FIZICA") + ", " + sql::quote("NU") + ")");
      // Taxpayer 1 has two balances. IDRES 11 is building tax with 100 owed; IDRES 12 is land tax
      // with nothing owed and a deposit of 50.
      for (const auto& [id, group, amount, deposit] :
           QList<std::tuple<int, QString, int, int>>{{11, "Impozit pe cladiri", 100, 0},
                                                      {12, "Impozit pe teren intravilan", 0, 50}})
        sql::execute(db, "INSERT INTO " + sql::table(data(), "SoldCalc.dbf") +
                             " (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR, TIP) VALUES (" +
                             sql::number(id) + ", 1, " + sql::quote(group) + ", " + sql::number(amount) + ", " +
                             sql::number(amount) + ", 0, 0, 0, " + sql::number(deposit) + ", 0, " + sql::quote("A") +
                             ")");
      // Sets the codes on every CODCL row; 07020101 is the one the printed receipt shows.
      sql::execute(db, "UPDATE " + sql::table(data(), "CODCL.dbf") + " SET CODCLF=" + sql::quote("07020101") +
                           ", CODCLJ=" + sql::quote("07020102"));
      // CASIER's receipts use series AB starting at number 5. ALT gets series CD and no receipt
      // counter.
      settings.WriteSetting("CASIER", "SERIA", "AB");
      settings.WriteSetting("CASIER", "CHIT", "5");
      settings.WriteSetting("ALT", "SERIA", "CD");
    }
    UsersFile users = UsersFile::inDirectory(data());
    users.createWithFirstAdministrator();
    // CASIER carries LEG 9, which shows as LEGITIMA on the stored document and on the receipt. ALT
    // has none.
    users.append({"CASIER", "22", UserLevel::Cashier, "LEG 9"});
    users.append({"ALT", "33", UserLevel::Cashier, ""});
  }
  QString data() const { return dir_.filePath("Data"); }
  // The program's own message: the last line on stderr (Qt may say something before it).
  static QString message(const CliRun& run) { return run.err.trimmed().split('\n').last(); }
  CliRun as(const QString& user, const QString& password, const QString& command, const QStringList& rest) {
    return cli(QStringList{data(), command, "--user", user, "--password", password} + rest);
  }
  // Opens the data directory anew for each query, so it sees what the last command stored.
  QStringList rows(const QString& select) {
    engine::Database db(data().toStdString());
    return statementRows(db, select);
  }
  QString table(const QString& file) const { return sql::table(data(), file); }

  QTemporaryDir dir_;
};

TEST_F(PaymentCommandsTest, PayStoresTheDocumentAndPrintsItsLines) {
  // Pays 102 against IDRES 11, and the payer's name is stored in capitals.
  const CliRun run = as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=102", "--payer", "popescu ana"});
  ASSERT_EQ(run.code, 0) << run.err.toStdString();
  const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "IDCHIT\tIDGOS\tIDANUL\tSERIA\tNR\tDATAI\tSATUL\tROL\tGRUPA\tDENUM\tCODCLAS\tNUMEP\tCNP\tADRESA\t"
                      "TIPF\tPLATNUME\tINCANUME\tLEGITIMA\tRESTANTA\tMAJOREST\tDEPOZIT\tCURENT\tMAJOR\tREDUCERE\tTOTAL\tTIP");
  EXPECT_TRUE(lines[1].startsWith("1\t1\t1\tAB\t5\t02.05.2014\tDEALU\t7\tImpozit pe cladiri\t")) << lines[1].toStdString();
  // 100 current plus 2 MAJOR makes the total of 102. The type is C, and the number 5 comes from
  // CASIER's counter, which then moves to 6.
  EXPECT_TRUE(lines[1].endsWith("\tPOPESCU ANA\tCASIER\tLEG 9\t0\t0\t0\t100\t2\t0\t102\tC")) << lines[1].toStdString();
  // Exactly one log row is written, naming the user, the role and the operation with its number.
  EXPECT_EQ(rows("SELECT UTILIZATOR, ROL, ACTIUNE FROM " + table("Log.dbf")), QStringList{"CASIER|7|Operat C nr.5"});
  EXPECT_EQ(SettingsFile(data() + "/Dajdor.set").ReadCounter("CASIER", "CHIT"), "6");
}

TEST_F(PaymentCommandsTest, ARefusalPrintsTheMessageAndStoresNothing) {
  // 100 and -40 do not sum to zero, so this is refused as an unbalanced note.
  const CliRun unbalanced = as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=100", "Impozite:12=-40"});
  EXPECT_EQ(unbalanced.code, 1);
  EXPECT_EQ(message(unbalanced), "Nota contabila nu se inchide cu 0!");
  // A single line of 0 means nothing was entered.
  const CliRun nothing = as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=0"});
  EXPECT_EQ(message(nothing), "Nu aveti nimic operat!");
  // Lines that balance to zero make an accounting note, and a note needs --number.
  const CliRun noNumber = as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=50", "Impozite:12=-50"});
  EXPECT_EQ(message(noNumber), "Numar incorect!");
  // A wrong password is refused with 1, and an unknown line prefix such as Cladiri is a usage
  // error with 2.
  EXPECT_EQ(as("CASIER", "nu", "pay", {"1", "02.05.2014", "Impozite:11=10"}).code, 1);
  EXPECT_EQ(as("CASIER", "22", "pay", {"1", "02.05.2014", "Cladiri:11=10"}).code, 2);
  // None of the refusals stored a document or moved the counter from 5.
  EXPECT_TRUE(rows("SELECT * FROM " + table("Chitante.dbf")).isEmpty());
  EXPECT_EQ(SettingsFile(data() + "/Dajdor.set").ReadCounter("CASIER", "CHIT"), "5");
}

TEST_F(PaymentCommandsTest, AnInputTheWindowWouldNotTakeIsRefusedAndNothingStored) {
  struct Case {
    QStringList arguments;
    int code;
    QString message;
  };
  // 41 characters, one over the limit.
  const QString tooLong = QString(41, 'A');
  // Exactly 40 characters; adding "C" makes 41.
  const QString longest = "Payer should fit: " + QString(22, 'B');
  ASSERT_EQ(longest.size(), 40);
  const QString tooLongMessage = "Numele platitorului poate avea cel mult 40 de caractere!";
  const QString controlMessage = "Numele platitorului nu poate contine tab, rand nou sau alte caractere de control!";
  // Duplicate lines are matched without regard to case, since impozite:11 repeats Impozite:11. The
  // message quotes the later spelling.
  for (const Case& c : {Case{{"Impozite:11=10", "--payer", tooLong}, 1, tooLongMessage},
                        Case{{"Impozite:11=10", "--payer", longest + "C"}, 1, tooLongMessage},
                        Case{{"Impozite:11=10", "--payer", "POPESCU\tANA"}, 1, controlMessage},
                        Case{{"Impozite:11=10", "--payer", "POPESCU\nANA"}, 1, controlMessage},
                        Case{{"Impozite:11=10", "Impozite:11=20"}, 2,
                             "Randul Impozite:11 are mai multe sume; dati o singura suma pe rand."},
                        Case{{"Impozite:11=10", "Impozite:12=5", "impozite:11=10"}, 2,
                             "Randul impozite:11 are mai multe sume; dati o singura suma pe rand."}}) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CliRun run = as("CASIER", "22", "pay", QStringList{"1", "02.05.2014"} + c.arguments);
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
  }
  EXPECT_TRUE(rows("SELECT * FROM " + table("Chitante.dbf")).isEmpty());
  EXPECT_EQ(SettingsFile(data() + "/Dajdor.set").ReadCounter("CASIER", "CHIT"), "5");
  // Forty characters, inner blanks cleaned as the window cleans them, are stored whole.
  const CliRun fits = as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=10", "--payer", " " + longest + "  "});
  ASSERT_EQ(fits.code, 0) << fits.err.toStdString();
  EXPECT_EQ(rows("SELECT PLATNUME FROM " + table("Chitante.dbf")), QStringList{longest.toUpper()});
}

// Each pass runs with the temporary directory as the third option of cli. Both "Data" and
// "./Data/" must then reach the fixture's data folder.
TEST_F(PaymentCommandsTest, ARelativeDataDirectoryIsTheOneUnderTheCurrentFolder) {
  int document = 0;
  for (const QString& relative : {QString("Data"), QString("./Data/")}) {
    SCOPED_TRACE(relative.toStdString());
    ++document;
    const auto run = [&](const QString& command, const QStringList& rest) {
      return cli(QStringList{relative, command, "--user", "CASIER", "--password", "22"} + rest, {{}, {}, dir_.path()});
    };
    const CliRun balance = run("balance", {"1", "02.05.2014"});
    EXPECT_EQ(balance.code, 0) << balance.err.toStdString();
    EXPECT_TRUE(balance.out.contains("Impozit pe cladiri")) << balance.out.toStdString();
    const CliRun pay = run("pay", {"1", "02.05.2014", "Impozite:11=10"});
    EXPECT_EQ(pay.code, 0) << pay.err.toStdString();
    // Each pass cancels the document it has just stored, so document goes 1 and then 2.
    const CliRun cancel = run("cancel", {QString::number(document)});
    EXPECT_EQ(cancel.code, 0) << cancel.err.toStdString();
  }
  // Cancelling leaves the rows in place, so both documents are still there.
  EXPECT_EQ(rows("SELECT PLATNUME, TOTAL FROM " + table("Chitante.dbf")).size(), 2);
}

TEST_F(PaymentCommandsTest, AnAccountingNoteAndItsReceiptThatPrintsNothing) {
  // 50 and -50 balance to zero, so with --number 31 this stores a note: type N, series " -", and
  // one row per line.
  const CliRun note = as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=50", "Impozite:12=-50", "--number", "31"});
  ASSERT_EQ(note.code, 0) << note.err.toStdString();
  EXPECT_EQ(rows("SELECT SERIA, NR, TOTAL, TIP FROM " + table("Chitante.dbf")),
            (QStringList{" -|31|50|N", " -|31|-50|N"}));
  const CliRun pdf = as("CASIER", "22", "receipt", {"1", "--pdf", dir_.filePath("n.pdf")});
  // A note's receipt has nothing to print, so it is refused with 1 and no PDF is written.
  EXPECT_EQ(pdf.code, 1);
  EXPECT_EQ(message(pdf), "Listare chitanta: Chitanta nu contine nimic!");
  EXPECT_FALSE(QFile::exists(dir_.filePath("n.pdf")));
}

TEST_F(PaymentCommandsTest, CancelAndTheCancelledReprint) {
  // pdftotext turns the receipt into text so its fields can be counted; without the tool the test
  // is skipped.
  if (!witness::haveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  const QString pdf = dir_.filePath("r.pdf");
  ASSERT_EQ(as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=102", "--pdf", pdf}).code, 0);
  const QString text = QString::fromStdString(witness::output("pdftotext " + witness::shellQuote(pdf.toStdString()) + " -"));
  // Each field in both copies; the name as taxpayer and payer, the amount on its line and in the total.
  for (const auto& [field, times] : QList<QPair<QString, int>>{{"Seria AB nr. 5", 2}, {"POPESCU ION", 4},
                                                              {"Str. Morii 4", 2}, {"1800101221144", 2},
                                                              {"02.05.2014", 2}, {"CASIER", 2}, {"LEG 9", 2},
                                                              {"07020101", 2}, {"102.00", 4}})
    EXPECT_EQ(text.count(field), times) << field.toStdString();

  // ALT may not cancel a document that CASIER stored.
  const CliRun other = as("ALT", "33", "cancel", {"1"});
  EXPECT_EQ(other.code, 1);
  EXPECT_EQ(message(other), "Anulare Chitanta: Nu puteti anula chitanta altuia!");
  const CliRun own = as("CASIER", "22", "cancel", {"1"});
  ASSERT_EQ(own.code, 0) << own.err.toStdString();
  EXPECT_TRUE(own.out.contains("\tANULAT\tCASIER\t"));
  // Cancelling restores the 100 owed on IDRES 11, and the log's last entry names the cancelled
  // receipt.
  EXPECT_EQ(rows("SELECT REST FROM " + table("SoldCalc.dbf") + " WHERE IDRES=11"), QStringList{"100"});
  EXPECT_EQ(rows("SELECT ACTIUNE FROM " + table("Log.dbf")).last(), "Anulat Chitanta AB nr.5 / 02.05.2014 - POPESCU ION");

  // A reprint of a cancelled document shows ANULAT on both copies and no longer shows the amount.
  ASSERT_EQ(as("CASIER", "22", "receipt", {"1", "--pdf", pdf}).code, 0);
  const QString cancelled = QString::fromStdString(witness::output("pdftotext " + witness::shellQuote(pdf.toStdString()) + " -"));
  EXPECT_EQ(cancelled.count("ANULAT"), 2);
  EXPECT_FALSE(cancelled.contains("102.00"));
}

TEST_F(PaymentCommandsTest, AReceiptThatCannotBeWrittenLeavesTheDocumentStored) {
  // A directory that does not exist makes the PDF unwritable, so the command exits 1.
  const CliRun run = as("CASIER", "22", "pay", {"1", "02.05.2014", "Impozite:11=102", "--pdf", "/nu/exista/r.pdf"});
  EXPECT_EQ(run.code, 1);
  EXPECT_TRUE(run.err.contains("Fisierul /nu/exista/r.pdf nu poate fi scris!")) << run.err.toStdString();
  // The last stderr line still reports the document as stored, with its IDCHIT, and points to
  // receipt for a reprint.
  EXPECT_EQ(message(run), "Documentul a fost memorat (IDCHIT 1); chitanta se poate lista din nou cu comanda receipt.");
  EXPECT_EQ(rows("SELECT NR, TOTAL FROM " + table("Chitante.dbf")), QStringList{"5|102"});
  // The payment took effect: number 5 is stored with 102, and IDRES 11 owes 0, so the reprint can
  // succeed.
  EXPECT_EQ(rows("SELECT REST FROM " + table("SoldCalc.dbf") + " WHERE IDRES=11"), QStringList{"0"});
  EXPECT_EQ(as("CASIER", "22", "receipt", {"1", "--pdf", dir_.filePath("again.pdf")}).code, 0);
  EXPECT_TRUE(QFile::exists(dir_.filePath("again.pdf")));
}

}  // namespace
}  // namespace dajdor::testing
