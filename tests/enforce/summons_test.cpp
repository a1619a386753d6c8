// Issuing a summons (the row, its lines and its number together, or nothing),
// its document, and its communication and cancellation.
#include "enforce/enforce_fixture.h"
#include "enforce/summons.h"
#include "enforce/summons_document.h"
#include "store/sql_helpers.h"

namespace dajdor::testing {
namespace {

// A day on which the fixture's debt is already overdue; the nothing-overdue case below uses an
// earlier day, so the chosen day alone decides whether a summons can be issued.
const QDate kApril1(2014, 4, 1);

// Each test starts from one taxpayer (id 1) holding one group debt, plus a summons model in the
// data directory, so every issue() call below works on that same taxpayer.
class SummonsTest : public EnforceTest {
 protected:
  void SetUp() override {
    EnforceTest::SetUp();
    // The bracketed tokens are filled in when the document is written; the model has three detail
    // slots and three group slots, and slots left without a line print as the dashes seen in the
    // expected output.
    writeModel("Titlu.rtf", {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}",
                             "\\pard [JUDET] [COMUNA] [CUI] [PRIMAR] [INTOCMIT]\\par",
                             "\\pard Nr. [NR] din [DATA]: [NUMEP], [CNP], rol [ROL], [SAT], [ADRESA]\\par",
                             "\\pard [NA1]|[DS1]|[R1]|[D1]|[A1]|[T1]\\par",
                             "\\pard [NA2]|[DS2]|[R2]|[D2]|[A2]|[T2]\\par",
                             "\\pard [NA3]|[DS3]|[R3]|[D3]|[A3]|[T3]\\par",
                             "\\pard [TR]|[TD]|[TA]|[TT]\\par",
                             "\\pard [NO1]|[RM1]|[DC1]|[AC1]|[TO1]\\par",
                             "\\pard [NO2]|[RM2]|[DC2]|[AC2]|[TO2]\\par",
                             "\\pard [NO3]|[RM3]|[DC3]|[AC3]|[TO3]\\par", "}"});
    addTaxpayer(1, "7");
    addGroup(1, "Impozit pe cladiri", 100, 100);
  }
  // The confirmation callback ignores the rows it is shown and answers with accept, so false plays
  // an operator declining; the result is the new summons id, or empty when nothing was issued.
  std::optional<std::int64_t> issue(const QDate& today, bool accept = true) {
    return enforce::IssueSummons(context(), 1, today, interaction_,
                                 [accept](const enforce::SummonsRows&) { return accept; }, document_);
  }
  // Header rows come before line rows in the result, which is why each expected list starts with
  // the summons row.
  QStringList stored() {
    return rows("SELECT * FROM " + sql::table(dataDir(), "Somatii.dbf")) +
           rows("SELECT * FROM " + sql::table(dataDir(), "SomDet.dbf"));
  }
  // Returns an empty string both when no message was shown and when the last one had no text.
  QString lastMessage() const {
    return interaction_.messages.isEmpty() ? QString() : interaction_.messages.last().text;
  }
};

TEST_F(SummonsTest, IssuedSummonsIsStoredWithItsLinesAndNumberAndPrinted) {
  addDebt(1, "Taxa salubrizare", 20, 30);
  const auto id = issue(kApril1);
  ASSERT_EQ(id, 1) << lastMessage().toStdString();
  // 1 April 2014 is day 41730; 31 March 41729; 1 February 41671.
  EXPECT_EQ(stored(), (QStringList{"1|1|1|41730|101|0||NU|",
                                   "1|1|Impozit pe cladiri|41729|0|50|1|",
                                   "1|1|Taxa salubrizare|41671|30|20|0|Decizie"}));
  // IDSOM holds the next number to hand out, so issuing summons 1 leaves it at 2.
  EXPECT_EQ(counter("IDSOM"), "2");
  // The totals row 30|70|1|101 adds each column of the two lines: 0+30, 50+20, 1+0 and 51+50, and
  // 101 is also the header total stored above.
  EXPECT_EQ(documentLines(),
            (QList<QByteArray>{"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}",
                               "\\pard Brasov Dealu 4384117 Ion Primaru ANA\\par",
                               "\\pard Nr. 1 din 01.04.2014: CONTRIBUABIL 7, 1700101123456, rol 7, DEALU, \\par",
                               "\\pard Impozit pe cladiri |31.03.2014|0|50|1|51\\par",
                               "\\pard Taxa salubrizare Decizie|01.02.2014|30|20|0|50\\par",
                               "\\pard   -|  -|  -|  -|  -|  -\\par",
                               "\\pard 30|70|1|101\\par",
                               "\\pard Impozit pe cladiri|0|50|1|51\\par",
                               "\\pard Taxa salubrizare|30|20|0|50\\par",
                               "\\pard   -|  -|  -|  -|  -\\par", "}"}));
  // The written document is opened exactly once, at the path the document object reports.
  EXPECT_EQ(opened_, QStringList{document_.RTFDest()});
}

TEST_F(SummonsTest, OnlyACommunicatedSummonsNotCancelledBlocksANewOne) {
  ASSERT_EQ(issue(kApril1), 1);
  // Issued but not communicated: another may be issued.
  ASSERT_EQ(issue(kApril1), 2);
  // ConfirmSummons returns a problem only on failure, so an empty result means summons 2 is now
  // communicated.
  ASSERT_FALSE(enforce::ConfirmSummons(*db_, dataDir(), 2, QDate(2014, 4, 3), "POSTA"));
  // With summons 2 communicated and not cancelled, the issue is refused, the message names that
  // summons and its issue day, and no third row is stored.
  EXPECT_FALSE(issue(QDate(2014, 4, 10)));
  EXPECT_EQ(interaction_.messages.last().title, "Adaugare Somatie si Titlu");
  EXPECT_EQ(lastMessage(), "La acest ROL mai este Somatia 2 / 01.04.2014 nesolutionata!");
  EXPECT_EQ(rows("SELECT IDSOM FROM " + sql::table(dataDir(), "Somatii.dbf")), (QStringList{"1", "2"}));

  // Cancelling the communicated summons lifts the block; the next number is 3 because 1 and 2 stay
  // taken.
  ASSERT_FALSE(enforce::CancelSummons(*db_, dataDir(), 2, "Platit la alt ghiseu"));
  EXPECT_EQ(issue(QDate(2014, 4, 10)), 3);
}

TEST_F(SummonsTest, NothingIsStoredNorNumberedWhenTheSummonsIsNotIssued) {
  const struct {
    const char* name;
    QDate today;
    bool accept, model;
    QString message;
  } cases[] = {
      {"nothing overdue on 15 March", {2014, 3, 15}, true, true, "Nu exista restante la acest ROL!"},
      {"operator declines", kApril1, false, true, ""},
      {"model missing", kApril1, true, false, "Nu pot citi modelul " + dataDir() + "/Titlu.rtf."},
  };
  for (const auto& c : cases) {
    // The model is removed only in the last case, so the earlier cases still find it.
    if (!c.model) QFile::remove(enforce::summonsModelPath(dataDir()));
    interaction_.messages.clear();
    // For every refusal: no summons or line rows, the counter still at 1 and no document opened.
    EXPECT_FALSE(issue(c.today, c.accept)) << c.name;
    EXPECT_EQ(lastMessage(), c.message) << c.name;
    EXPECT_TRUE(stored().isEmpty()) << c.name;
    EXPECT_EQ(counter("IDSOM"), "1") << c.name;
    EXPECT_TRUE(opened_.isEmpty()) << c.name;
  }
}

TEST_F(SummonsTest, ASummonsStoredWithoutItsCounterIsPassedOver) {
  // As a crash between the commit and the settings file's rewrite leaves it.
  ASSERT_EQ(issue(kApril1), 1);
  // The counter is set back to 1 while summons 1 exists; issuing then skips the stored number,
  // hands out 2 and leaves the counter at 3.
  settings_->WriteCounter("SERVER", "IDSOM", "1");
  EXPECT_EQ(issue(kApril1), 2);
  EXPECT_EQ(counter("IDSOM"), "3");
}

TEST_F(SummonsTest, CommunicationNotBeforeTwoDaysAfterIssueAndAgainOverwrites) {
  ASSERT_EQ(issue(kApril1), 1);
  const auto confirm = [&](const QDate& day, const QString& way) {
    const auto problem = enforce::ConfirmSummons(*db_, dataDir(), 1, day, way);
    return problem ? problem->text : QString();
  };
  // One day after issue is refused and two days is accepted; the 41738 checked below is the issue
  // day 41730 plus eight, written by the later confirmation, which replaced the earlier date and
  // way.
  EXPECT_EQ(confirm(QDate(2014, 4, 2), "POSTA"), "Data Confirmarii ese incorecta!");
  EXPECT_EQ(confirm(QDate(2014, 4, 3), "FAX"), "Mod de confirmare necunoscut: FAX");
  EXPECT_EQ(confirm(QDate(2014, 4, 3), "POSTA"), "");
  EXPECT_EQ(confirm(QDate(2014, 4, 9), "INTERNET"), "");
  EXPECT_EQ(confirm(QDate(2014, 4, 9), "INTERNET"), "");
  EXPECT_EQ(rows("SELECT DATACONF, TIPCONF, ANULAT FROM " + sql::table(dataDir(), "Somatii.dbf")),
            QStringList{"41738|INTERNET|NU"});
  // Id 9 was never issued, so there is no summons to confirm.
  EXPECT_EQ(enforce::ConfirmSummons(*db_, dataDir(), 9, QDate(2014, 4, 9), "POSTA")->text,
            "Alegeti mai intai o somatie!");
}

TEST_F(SummonsTest, CancellationNeedsAReasonAndAgainReplacesIt) {
  ASSERT_EQ(issue(kApril1), 1);
  ASSERT_EQ(issue(kApril1), 2);
  const auto cancel = [&](std::int64_t id, const QString& reason) {
    const auto problem = enforce::CancelSummons(*db_, dataDir(), id, reason);
    return problem ? problem->text : QString();
  };
  // Reasons are trimmed and inner runs of blanks collapse to one: "   ab  " becomes the too-short
  // "ab", " a    b " the accepted "a b", and a 33-character reason exceeds the 32 limit.
  EXPECT_EQ(cancel(1, "   ab  "), "Lipseste motivul!");
  EXPECT_EQ(cancel(1, " a    b "), "");  // "a b" is long enough
  EXPECT_EQ(cancel(1, QString(33, 'x')), "Motivul are cel mult 32 de caractere!");
  EXPECT_EQ(cancel(7, "Decedat"), "Nu aveti ce anula!");
  // The reason is stored in its collapsed form, "Decedat in 2013", and cancelling summons 1 again
  // later replaces its reason.
  EXPECT_EQ(cancel(1, "  Decedat   in 2013 "), "");
  EXPECT_EQ(cancel(2, "Decedat in 2013"), "");
  EXPECT_EQ(cancel(1, "Plecat din tara"), "");
  EXPECT_EQ(rows("SELECT IDSOM, ANULAT, OBS FROM " + sql::table(dataDir(), "Somatii.dbf")),
            (QStringList{"1|DA|Plecat din tara", "2|DA|Decedat in 2013"}));
  // The reasons come back in alphabetical order, not in summons order: summons 2's reason is
  // listed first.
  EXPECT_EQ(enforce::cancellationReasons(*db_, dataDir()), (QStringList{"Decedat in 2013", "Plecat din tara"}));
}

TEST_F(SummonsTest, PrintingAnUnknownSummonsOpensNothing) {
  // Id 4 was never issued, so printing fails with a message and opens no document.
  EXPECT_FALSE(enforce::PrintSummons(document_, context(), 4, interaction_));
  EXPECT_EQ(lastMessage(), "Nu exista somatia cu IDSOM 4.");
  EXPECT_TRUE(opened_.isEmpty());
}

}  // namespace
}  // namespace dajdor::testing
