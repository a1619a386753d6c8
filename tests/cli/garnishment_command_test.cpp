// dajdor-cli garnishment run as a program: the address written from the
// garnishee's model, its lines printed, and its refusals.
#include "cli/enforce_cli_fixture.h"
#include "store/sql_helpers.h"
#include "support/insert_row.h"

namespace dajdor::testing {
namespace {

// Adds to the enforcement fixture a classification-code row for the building-tax group and two
// model documents, one for a bank and one for an employer.
class GarnishmentCommandTest : public EnforceCliTest {
 protected:
  void SetUp() override {
    EnforceCliTest::SetUp();
    engine::Database db(data().toStdString());
    insertRow(db, data(), "CODCL.dbf",
              {{"IDCOD", "1"}, {"GRUPA", "\"Impozit pe cladiri\""}, {"CODCLF", "\"21.A.07.01.01\""},
               {"CODCLJ", "\"21.A.07.01.02\""}, {"TIP", "\"I\""}});
    // The output below shows the bracketed fields [NRT], [NUMETERT] and [SEDIUTERT] replaced by
    // the title number, the garnishee name and the garnishee seat given as options.
    writeModel("PopBanca2.rtf", "{\\rtf1\r\n\\pard Judet [NRT] [NUMETERT] [SEDIUTERT]: [GR1] [TNRD1] [CSD1] [CONTV1]\\par\r\n}\r\n");
    writeModel("PopAngaj2.rtf", "{\\rtf1\r\n\\pard Judet angajator [NRT] [NUMETERT]: [TT]\\par\r\n}\r\n");
  }
  // Every run is for taxpayer 1 on 1 October 2014 and writes to the same Pop0.rtf, so the employer
  // run overwrites what the bank run wrote.
  CliRun garnish(const QString& to, const QStringList& rest = {}) {
    return run("garnishment", QStringList{"1", "--date", "01.10.2014", "--to", to, "--out", file("Pop0.rtf")} + rest);
  }
};

TEST_F(GarnishmentCommandTest, WritesTheAddressToTheGarnisheeAndPrintsItsLines) {
  const CliRun bank = garnish("bank", {"--title-number", "12", "--garnishee-name", "BANCA", "--garnishee-seat", "Brasov"});
  ASSERT_EQ(bank.code, 0) << bank.err.toStdString();
  // The 51 owed is printed as two terms, 26 and 25, with accessories of 4 and 1. The address total
  // of 56 is 51 plus those 5 of accessories.
  EXPECT_EQ(bank.out, "GRUPA\tTERMEN\tDEBIT\tACCESORII\tCONTT\tDOCJUS\n"
                      "Impozit pe cladiri\t31.03.2014\t26\t4\t21.A.07.01.01\t\n"
                      "Impozit pe cladiri\t30.09.2014\t25\t1\t21.A.07.01.01\t\n");
  EXPECT_EQ(contents(file("Pop0.rtf")),
            "{\\rtf1\r\n\\pard Judet 12 BANCA Brasov: Impozit pe cladiri 12/01.10.2014 56 21.A.07.01.01\\par\r\n}\r\n");

  const CliRun employer = garnish("employer", {"--title-number", "13"});
  ASSERT_EQ(employer.code, 0) << employer.err.toStdString();
  // No --garnishee-name is given here, so [NUMETERT] comes out empty, which leaves the space
  // before the colon.
  EXPECT_EQ(contents(file("Pop0.rtf")), "{\\rtf1\r\n\\pard Judet angajator 13 : 56\\par\r\n}\r\n");
}

TEST_F(GarnishmentCommandTest, RefusalsWriteNoAddress) {
  // A title number made only of blanks counts as no number, and the program refuses with code 1.
  const CliRun noNumber = garnish("bank", {"--title-number", "  "});
  EXPECT_EQ(noNumber.code, 1);
  EXPECT_EQ(noNumber.err, "Popriri: Nu ati scris nimic!\n");
  // On 15 March 2014 neither term listed above, 31.03 or 30.09, has passed yet, so there are no
  // arrears and no address is written.
  const CliRun early = run("garnishment", {"1", "--date", "15.03.2014", "--to", "bank", "--title-number", "1",
                                           "--out", file("Pop0.rtf")});
  EXPECT_EQ(early.code, 1);
  EXPECT_EQ(early.err, "Titlu executoriu: Nu exista restante la acest ROL!\n");
  EXPECT_FALSE(QFile::exists(file("Pop0.rtf")));
  // A --to value other than bank or employer is rejected as a usage error with code 2.
  EXPECT_EQ(garnish("court", {"--title-number", "1"}).code, 2);
}

}  // namespace
}  // namespace dajdor::testing
