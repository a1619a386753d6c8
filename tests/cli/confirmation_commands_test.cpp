// The confirmation commands run as a program: add, print, delete only the
// newest, and the next number set by hand.
#include "cli/enforce_cli_fixture.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"

namespace dajdor::testing {
namespace {

// Adds to the inherited fixture a classification group "Amenzi" with separate natural-person and
// legal-person codes, and the confirmation model "ConfirmareD.rtf".
class ConfirmationCommandsTest : public EnforceCliTest {
 protected:
  void SetUp() override {
    EnforceCliTest::SetUp();
    engine::Database db(data().toStdString());
    insertRow(db, data(), "CODCL.dbf",
              {{"IDCOD", "1"}, {"GRUPA", "\"Amenzi\""}, {"CODCLF", "\"35.02.01\""}, {"CODCLJ", "\"35.02.02\""}});
    // The bracketed fields are filled from the confirmation. The printed expectation shows the
    // number, the date, the amount, the group and the code.
    writeModel("ConfirmareD.rtf", "{\\rtf1\r\n\\pard Confirmare nr. [NrConf] din [DataConf]: [Suma] lei, [NatCl] [CodCl]\\par\r\n}\r\n");
  }
  // Every field is fixed except the person kind and the amount. The output shows that "PF" selects
  // CODCLF (35.02.01) and "PJ" selects CODCLJ (35.02.02).
  CliRun add(const QString& person, const QString& amount = "250") {
    return run("confirmation-add",
               {"--village", "DEALU", "--role", "7", "--amount", amount, "--date", "05.05.2014", "--bordereau-number",
                "14", "--bordereau-date", "20.04.2014", "--group", "Amenzi", "--person", person, "--addressee",
                "Politia Brasov", "--addressee-locality", "Brasov", "--letter-number", "301", "--letter-date",
                "22.04.2014"});
  }
};

TEST_F(ConfirmationCommandsTest, AddsPrintsDeletesTheNewestAndNumbersOn) {
  const CliRun first = add("PF");
  ASSERT_EQ(first.code, 0) << first.err.toStdString();
  // The output is a header and the new row, separated by tabs. It is the first confirmation, so
  // IDCONF and NRCONF are both 1. ADRDEST is empty because no address is given.
  EXPECT_EQ(first.out,
            "IDCONF\tIDGOS\tNRCONF\tDATACONF\tBORDNR\tBORDATA\tROL\tCODCL\tNUMEDEST\tADRDEST\tLOCDEST\tADRNR\tADRDATA\t"
            "SUMA\tNATCL\tNUMEP\tADRESA\tSATUL\n"
            "1\t1\t1\t05.05.2014\t14\t20.04.2014\t7\t35.02.01\tPolitia Brasov\t\tBrasov\t301\t22.04.2014\t250\tAmenzi\t"
            "ION POP\tStr. Mare 2\tDEALU\n");
  const CliRun second = add("PJ");
  ASSERT_EQ(second.code, 0) << second.err.toStdString();
  EXPECT_TRUE(second.out.contains("\t35.02.02\t")) << second.out.toStdString();

  // Prints confirmation 2, the "PJ" one, hence code 35.02.02.
  const CliRun printed = run("confirmation-print", {"2", "--out", file("Confirm0.rtf")});
  EXPECT_EQ(printed.code, 0) << printed.err.toStdString();
  EXPECT_EQ(contents(file("Confirm0.rtf")),
            "{\\rtf1\r\n\\pard Confirmare nr. 2 din 05.05.2014: 250 lei, Amenzi 35.02.02\\par\r\n}\r\n");

  // Only the newest confirmation may be deleted, so deleting 1 while 2 exists is refused with code
  // 1.
  const CliRun notLast = run("confirmation-delete", {"1"});
  EXPECT_EQ(notLast.code, 1);
  EXPECT_EQ(notLast.err, "Stergere Confirmare: Nu puteti sterge decat ultima Confirmare !\n");
  EXPECT_EQ(run("confirmation-delete", {"2"}).code, 0);
  // After 2 is deleted, the next confirmation gets IDCONF 3 and number 3. The freed number 2 is
  // not given again.
  EXPECT_TRUE(add("PF").out.contains("\n3\t1\t3\t")) << "the deleted number is not given again";

  // A next number of 0 is refused.
  const CliRun zero = run("confirmation-next-number", {"0"});
  EXPECT_EQ(zero.code, 1);
  EXPECT_EQ(zero.err, "Numar de Confirmare Debit incorect!\n");
  EXPECT_EQ(run("confirmation-next-number", {"500"}).code, 0);
  // The number set by hand, 500, goes to the next confirmation, while its IDCONF simply continues
  // at 4.
  EXPECT_TRUE(add("PF").out.contains("\n4\t1\t500\t"));
}

TEST_F(ConfirmationCommandsTest, RefusalsStoreNothing) {
  // An amount of 0 is refused before anything is stored.
  const CliRun noAmount = add("PF", "0");
  EXPECT_EQ(noAmount.code, 1);
  EXPECT_EQ(noAmount.err, "Mai trebuie si-o suma pe aici...\n");
  const CliRun noModel = [&] {
    // The model is removed before printing, so printing must fail.
    QFile::remove(data() + "/ConfirmareD.rtf");
    return run("confirmation-print", {"1", "--out", file("Confirm0.rtf")});
  }();
  EXPECT_EQ(noModel.code, 1);
  EXPECT_EQ(noModel.err,
            "Listare Confirmare de primire a debitelor: Fisierul \\DATA\\ConfirmareD.rtf nu exista! Actualizati "
            "programul!\n");
  // With no confirmation stored, there is nothing to delete.
  EXPECT_EQ(run("confirmation-delete", {"1"}).err, "Stergere Confirmare: Nu aveti ce sterge!\n");
  // "PX" is neither "PF" nor "PJ", so it is refused as a command-line error with code 2.
  EXPECT_EQ(add("PX").code, 2);
  engine::Database db(data().toStdString());
  // After all these refusals, the confirmations table is still empty.
  EXPECT_EQ(sql::scalar(db, "SELECT COUNT(*) FROM " + sql::table(data(), "Confirm.dbf")), 0);
}

}  // namespace
}  // namespace dajdor::testing
