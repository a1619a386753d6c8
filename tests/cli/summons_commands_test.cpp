// The summons commands run as a program: issue, reprint, communication,
// cancellation and the register's export, with the windows' refusals.
#include "cli/enforce_cli_fixture.h"
#include "store/sql_helpers.h"

#include <QFile>

namespace dajdor::testing {
namespace {

// Before each test the fixture writes the model Titlu.rtf, whose bracketed fields the summons
// commands fill. In the checked output, [JUDET] comes out empty, [NR] becomes 1, [DATA] becomes
// the issue date, [NUMEP] becomes the name, [T1] and [T2] become the line totals and [TT] becomes
// their sum.
class SummonsCommandsTest : public EnforceCliTest {
 protected:
  void SetUp() override {
    EnforceCliTest::SetUp();
    writeModel("Titlu.rtf",
               "{\\rtf1\\ansi\r\n\\pard [JUDET] Nr. [NR] din [DATA] [NUMEP]: [NA1] [T1]; [NA2] [T2]; [TT]\\par\r\n}\r\n");
  }
};

// The expected register row of the first summons. DINDATA prints the issue date 01.10.2014 as
// 41913, and the confirmation on 03.10.2014 later prints as 41915, two more. DATACONF is 0 and
// TIPCONF is empty until confirmation, and ANULAT is NU.
const char* const kSummonsRow = "1\t1\t1\t41913\t56\t0\t\tNU\t";

// One life cycle whose steps depend on their order. The confirmation needs summons 1, the second
// issue is refused until the cancellation, and the export then counts both summonses.
TEST_F(SummonsCommandsTest, IssuesPrintsConfirmsCancelsAndExports) {
  const CliRun issued = run("summons", {"1", "--date", "01.10.2014", "--out", file("Titlu1.rtf")});
  ASSERT_EQ(issued.code, 0) << issued.err.toStdString();
  // The register row is followed by a blank line and then the detail lines. Each template total is
  // CURENT plus ACCESORII: 26 + 4 = 30 and 25 + 1 = 26, which add up to the SUMA of 56.
  EXPECT_EQ(issued.out.toStdString(),
            std::string("IDSOM\tIDGOS\tNR\tDINDATA\tSUMA\tDATACONF\tTIPCONF\tANULAT\tOBS\n") + kSummonsRow +
                "\n\nIDSOM\tIDGOS\tGRUPA\tTERMEN\tRAMASITA\tCURENT\tACCESORII\tDOCJUS\n"
                "1\t1\tImpozit pe cladiri\t41729\t0\t26\t4\t\n"
                "1\t1\tImpozit pe cladiri\t41912\t0\t25\t1\t\n");
  EXPECT_EQ(contents(file("Titlu1.rtf")),
            "{\\rtf1\\ansi\r\n\\pard  Nr. 1 din 01.10.2014 ION POP: Impozit pe cladiri  30; Impozit pe cladiri  26; "
            "56\\par\r\n}\r\n");

  // A reprint of the stored summons must produce a file identical byte for byte to the one written
  // at issue.
  const CliRun reprinted = run("summons-print", {"1", "--out", file("Titlu2.rtf")});
  EXPECT_EQ(reprinted.code, 0) << reprinted.err.toStdString();
  EXPECT_EQ(contents(file("Titlu2.rtf")), contents(file("Titlu1.rtf")));

  // Two days after the issue at the earliest; then it blocks a new summons.
  const CliRun early = run("summons-confirm", {"1", "--date", "02.10.2014", "--way", "POSTA"});
  // 02.10.2014 is only one day after the issue, so the command exits with 1 and writes the message
  // to err.
  EXPECT_EQ(early.code, 1);
  EXPECT_EQ(early.err, "Confirmare Somatie: Data Confirmarii ese incorecta!\n");
  const CliRun confirmed = run("summons-confirm", {"1", "--date", "03.10.2014", "--way", "internet"});
  EXPECT_EQ(confirmed.code, 0) << confirmed.err.toStdString();
  EXPECT_TRUE(confirmed.out.endsWith("1\t1\t1\t41913\t56\t41915\tINTERNET\tNU\t\n")) << confirmed.out.toStdString();
  // The confirmed summons is still not cancelled, so a new issue is refused, and the message names
  // that summons by number and date.
  const CliRun blocked = run("summons", {"1", "--date", "10.10.2014", "--out", file("Titlu3.rtf")});
  EXPECT_EQ(blocked.code, 1);
  EXPECT_EQ(blocked.err, "Adaugare Somatie si Titlu: La acest ROL mai este Somatia 1 / 01.10.2014 nesolutionata!\n");
  EXPECT_TRUE(blocked.out.isEmpty());

  // A reason of " ab " is treated as missing.
  const CliRun noReason = run("summons-cancel", {"1", "--reason", " ab "});
  EXPECT_EQ(noReason.code, 1);
  EXPECT_EQ(noReason.err, "Anulare Somatie: Lipseste motivul!\n");
  // The double space in the reason comes back as a single space in OBS, and ANULAT turns to DA.
  const CliRun cancelled = run("summons-cancel", {"1", "--reason", "Platit  la banca"});
  EXPECT_EQ(cancelled.code, 0) << cancelled.err.toStdString();
  EXPECT_TRUE(cancelled.out.endsWith("\tINTERNET\tDA\tPlatit la banca\n")) << cancelled.out.toStdString();
  EXPECT_EQ(run("summons", {"1", "--date", "10.10.2014", "--out", file("Titlu3.rtf")}).code, 0);

  // The count of 2 covers both the cancelled summons and the new one.
  const CliRun listed = run("summons-list", {"--out", file("Somatii.xlsx")});
  EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
  EXPECT_EQ(listed.out, "Somatii: 2\n");
  EXPECT_TRUE(QFile::exists(file("Somatii.xlsx")));
}

// Each case must exit with its code and message, and afterwards the Somatii table must still be
// empty.
TEST_F(SummonsCommandsTest, RefusalsStoreNothing) {
  const struct {
    QString command;
    QStringList rest;
    int code;
    QString err;
  } cases[] = {
      {"summons", {"1", "--date", "15.03.2014", "--out", "x.rtf"}, 1,
       "Somatie - Titlu: Nu exista restante la acest ROL!\n"},
      {"summons", {"9", "--date", "01.10.2014", "--out", "x.rtf"}, 1,
       "Somatie - Titlu: Nu exista contribuabilul cu IDGOS 9.\n"},
      {"summons-print", {"4", "--out", "x.rtf"}, 1, "Somatie - Titlu: Nu exista somatia cu IDSOM 4.\n"},
      {"summons-confirm", {"4", "--date", "03.10.2014", "--way", "POSTA"}, 1,
       "Confirmare Somatie: Alegeti mai intai o somatie!\n"},
      {"summons-cancel", {"4", "--reason", "Decedat"}, 1, "Anulare Somatie: Nu aveti ce anula!\n"},
  };
  // The command name is streamed on failure so that a failing case can be identified.
  for (const auto& c : cases) {
    const CliRun r = run(c.command, c.rest);
    EXPECT_EQ(r.code, c.code) << c.command.toStdString();
    EXPECT_EQ(r.err, c.err) << c.command.toStdString();
  }
  engine::Database db(data().toStdString());
  // A count of zero shows that none of the refused commands wrote a summons row.
  EXPECT_EQ(sql::scalar(db, "SELECT COUNT(*) FROM " + sql::table(data(), "Somatii.dbf")), 0);
  // FAX gives exit code 2 rather than 1, even though no summons 1 exists at this point.
  EXPECT_EQ(run("summons-confirm", {"1", "--date", "03.10.2014", "--way", "FAX"}).code, 2);
}

}  // namespace
}  // namespace dajdor::testing
